#pragma once

#include "bake/city/city_description.h"
#include "bake/city/land/field.h"

namespace kv::bake {

/// Mountains as the ridges that are left between valleys. Side valleys branch out from the `streams` until they drain
/// all the land but the city's described crests, and slopes rise from every valley until they meet.
void RaiseMountains(Field& heights, const std::vector<std::vector<Vec3>>& streams, const CityDescription& city);

}  // namespace kv::bake
