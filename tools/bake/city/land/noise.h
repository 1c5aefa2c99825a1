#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace kv::bake {

/// A number in 0..1 that depends on nothing but its arguments.
float CellRandom(int x, int y, uint32_t seed);

/// Gradient noise, about -1..1, with one bump per unit. With a `period` (a power of two) it tiles.
float Noise(Vec2 point, uint32_t seed, int period = 0);
/// Octaves of it, each twice as fine as the last and `gain` times as strong.
float FractalNoise(Vec2 point, int octaves, uint32_t seed, float gain = 0.5f, int period = 0);
/// 0..1, with sharp crests and smooth hollows.
float RidgedNoise(Vec2 point, int octaves, uint32_t seed, int period = 0);
/// The point, pushed about by up to `metres` in bends of about `wavelength`.
Vec2 Warped(Vec2 point, float wavelength, float metres, uint32_t seed);

}  // namespace kv::bake
