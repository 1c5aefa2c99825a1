/*
 * Computes gradient noise that repeats after a whole number of cells, and sums octaves of it for
 * pictures that tile. `TilingFractal` scales a picture position to cells and calls `TilingNoise`
 * once per octave, which blends the gradients that `GradientAt` derives for the corners around the
 * point. Nothing is stored between calls, so rows painted in parallel can share these functions.
 */
#include "bake/environment/tiling_noise.h"

#include "engine/core/random.h"

namespace kv::bake {
namespace {

Vec3 GradientAt(glm::ivec3 corner, glm::ivec3 period, unsigned seed) {
  // The second modulo brings negative corners into range: with a period of 5, -1 becomes 4.
  // Opposite edges therefore get the same gradients.
  const glm::u64vec3 cell((corner % period + period) % period);
  const uint64_t bits = Generator(cell.x | cell.y << 16 | cell.z << 32 | uint64_t{seed} << 48).Bits();
  return Vec3(bits & 255, bits >> 8 & 255, bits >> 16 & 255) / 127.5f - 1.0f;
}

}  // namespace

float TilingNoise(Vec3 point, glm::ivec3 period, unsigned seed) {
  const glm::ivec3 cell(glm::floor(point));
  const Vec3 within = point - Vec3(cell);
  const Vec3 ease = within * within * within * (within * (within * 6.0f - 15.0f) + 10.0f);
  float sum = 0;
  for (int index = 0; index < 8; ++index) {
    const glm::ivec3 step(index & 1, index >> 1 & 1, index >> 2);
    const Vec3 weights = glm::mix(1.0f - ease, ease, Vec3(step));
    const float weight = weights.x * weights.y * weights.z;
    // A corner without weight is skipped. With z at 0, as `TilingFractal` passes it, that saves
    // four of the eight.
    if (weight > 0) sum += weight * Dot(GradientAt(cell + step, period, seed), within - Vec3(step));
  }
  return sum * 2;
}

float TilingFractal(Vec2 uv, glm::ivec2 cells, int octaves, unsigned seed, float gain) {
  float sum = 0;
  float height = 0.6f;
  for (int octave = 0; octave < octaves; ++octave, cells *= 2, height *= gain) {
    // Shifting each octave keeps their lattices from lining up.
    const Vec2 point = uv * Vec2(cells) + 0.37f * static_cast<float>(octave);
    // `cells` stays whole as it doubles, so each octave tiles. Multiplying by 16 keeps
    // neighbouring seeds from sharing an octave's noise up to 16 octaves.
    sum += height * TilingNoise({point, 0}, {cells, 1}, seed * 16 + octave);
  }
  return sum;
}

}  // namespace kv::bake
