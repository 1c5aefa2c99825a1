#pragma once

#include "bake/city/city_files.h"
#include "bake/city/paint/ground_painter.h"

namespace kv::bake {

/// Adds the model that the menu looks down on to choose a spawn point: a flat chart of each airport with its markers.
void AddMenuMap(CityFiles& files, const Landscape& land, const GroundPainter& painter,
                std::span<const ScatterItem> scatter);

}  // namespace kv::bake
