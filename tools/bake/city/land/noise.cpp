/*
 * Builds repeatable noise from an integer hash, with no stored state. Noise hashes the four
 * lattice corners around a point into slopes and blends them; the fractal and ridged sums add
 * octaves of it, each with its own seed, and Warped shifts a point by two such samples.
 */
#include "bake/city/land/noise.h"

namespace kv::bake {
namespace {

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t hash = static_cast<uint32_t>(x) * 0x8da6b343u + static_cast<uint32_t>(y) * 0xd8163841u + seed * 0xcb1ab31fu;
  hash = (hash ^ (hash >> 15)) * 0x2c1b3c6du;
  hash = (hash ^ (hash >> 12)) * 0x297a2d39u;
  return hash ^ (hash >> 15);
}

// The cast truncates towards zero: -0.5 gives 0 and needs the extra 1 to reach -1.
int Floor(float value) { return static_cast<int>(value) - (value < static_cast<float>(static_cast<int>(value))); }

/// Octaves that don't have to tile are turned against each other, which hides the lattice.
Vec2 NextOctave(Vec2 point, int period) {
  // Both ways double the frequency. The tiling one may only shift, as a turn would break the
  // period; the shift keeps the octaves' zeros at lattice points from coinciding.
  return period > 0 ? point * 2.0f + 0.37f : Vec2(1.6f * point.x + 1.2f * point.y, 1.6f * point.y - 1.2f * point.x);
}

}  // namespace

float CellRandom(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) >> 8) * 0x1p-24f; }

float Noise(Vec2 point, uint32_t seed, int period) {
  const int x = Floor(point.x), y = Floor(point.y);
  const float u = point.x - static_cast<float>(x), v = point.y - static_cast<float>(y);
  // Period 0 gives -1, all bits set, so nothing wraps; period 4 gives 3, which takes corner -1 to
  // 3.
  const int mask = period - 1;
  const auto corner = [&](int right, int up) {
    const uint32_t hash = Hash((x + right) & mask, (y + up) & mask, seed);
    const float slopeX = static_cast<int16_t>(hash), slopeY = static_cast<int16_t>(hash >> 16);
    return slopeX * (u - static_cast<float>(right)) + slopeY * (v - static_cast<float>(up));
  };
  const float across = u * u * (3 - 2 * u), along = v * v * (3 - 2 * v);
  const float low = LerpUnclamped(corner(0, 0), corner(1, 0), across);
  const float high = LerpUnclamped(corner(0, 1), corner(1, 1), across);
  return LerpUnclamped(low, high, along) * (1.8f / 32768);
}

float FractalNoise(Vec2 point, int octaves, uint32_t seed, float gain, int period) {
  float sum = 0, strength = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += strength * Noise(point, seed + static_cast<uint32_t>(octave) * 101, period << octave);
    point = NextOctave(point, period);
    strength *= gain;
  }
  return sum * (1.3f - gain);
}

float RidgedNoise(Vec2 point, int octaves, uint32_t seed, int period) {
  float sum = 0, strength = 0.55f, roughness = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    const float noise = Noise(point, seed + static_cast<uint32_t>(octave) * 101, period << octave);
    const float crest = Square(Clamp01(1 - std::abs(noise))) * roughness;
    sum += crest * strength;
    // Finer octaves follow the crest below them: from 0.25 strength in a hollow to full strength
    // once the crest passes about 0.58.
    roughness = Clamp01(0.25f + crest * 1.3f);
    point = NextOctave(point, period);
    strength *= 0.5f;
  }
  return sum;
}

Vec2 Warped(Vec2 point, float wavelength, float metres, uint32_t seed) {
  return point + Vec2(Noise(point / wavelength, seed), Noise(point / wavelength, seed + 7)) * metres;
}

}  // namespace kv::bake
