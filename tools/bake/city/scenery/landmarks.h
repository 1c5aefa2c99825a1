/*
 * Declares the four builders that each turn one description and the city's landscape into a
 * finished Structure, returned by value for the caller to own.
 */
#pragma once

#include "bake/city/land/landscape.h"
#include "bake/city/scenery/structure.h"

// Each is built at its world position.
namespace kv::bake {

Structure BuildLandmark(const LandmarkDescription& landmark, const Landscape& land);
Structure BuildBridge(const BridgeDescription& bridge, const Landscape& land);
Structure BuildWaterfront(const AreaDescription& waterfront, const Landscape& land);
Structure BuildAnchorage(const SpotDescription& anchorage, const Landscape& land);

}  // namespace kv::bake
