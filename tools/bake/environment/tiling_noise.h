#pragma once

#include "engine/core/math.h"

namespace kv::bake {

/// Smooth noise, about -1..1, with features one unit apart, that repeats after `period` units along each axis.
float TilingNoise(Vec3 point, glm::ivec3 period, unsigned seed);

/// Octaves of noise over a picture that tiles: `uv` is 0..1, and `cells` features lie across the first octave.
float TilingFractal(Vec2 uv, glm::ivec2 cells, int octaves, unsigned seed, float gain = 0.5f);

}  // namespace kv::bake
