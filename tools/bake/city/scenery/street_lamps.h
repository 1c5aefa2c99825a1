#pragma once

#include <span>

#include "bake/city/land/land_cover.h"
#include "engine/environment/sprite_lights.h"
#include "world/streaming/ground/scatter_data.h"

namespace kv::bake {

/// The points of light that make a tile's towns sparkle from afar, where the ground's picture has only a glow left:
/// lamps among the houses and along the highways, and warning lights on the towers. At their world positions.
std::vector<SpriteLight> PlaceLamps(const LandCover& cover, Vec2 corner, std::span<const ScatterItem> scatter);

}  // namespace kv::bake
