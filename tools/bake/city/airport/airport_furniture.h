#pragma once

#include "bake/city/land/landscape.h"
#include "bake/city/scenery/structure.h"

// The small things of an airport, which are seen only from near. Both are at their world positions.
namespace kv::bake {

/// Signs, lamp housings, aerials, fuel tanks and parked cars.
Structure BuildAirportFurniture(const AirportLayout& airport, const Landscape& land);
/// The rows of trees behind the buildings, for the Tree shader; empty above the tree line.
MeshData PlantAirportTrees(const AirportLayout& airport, const Landscape& land);

}  // namespace kv::bake
