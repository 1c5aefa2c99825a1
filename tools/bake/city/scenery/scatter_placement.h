#pragma once

#include "bake/city/land/land_cover.h"
#include "world/streaming/ground/scatter_data.h"

namespace kv::bake {

/// The trees and buildings of the tile whose south-western corner is given, at their world positions.
std::vector<ScatterItem> PlaceScatter(const LandCover& cover, Vec2 corner);

}  // namespace kv::bake
