/*
 * Builds a byte hash, bounded integers and evenly spread points on Generator::Bits, so results
 * depend on the seed and on the draws made before. Random::Shared makes one generator on first
 * use, and its callers all advance the same sequence.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cstring>

namespace kv {

uint64_t StableHash(std::string_view bytes, uint64_t seed) {
  uint64_t hash = Generator(seed + bytes.size()).Bits();
  for (size_t at = 0; at < bytes.size(); at += sizeof(uint64_t)) {
    // Zeros fill up a last piece shorter than eight bytes; the length in the seed still tells it
    // from text that ends in real zeros.
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, std::min(sizeof word, bytes.size() - at));
    hash = Generator(hash ^ word).Bits();
  }
  return hash;
}

int Generator::Integer(int low, int end) {
  if (end <= low) return low;
  // The span can exceed an int, as from -2 billion to 2 billion, hence the 64-bit arithmetic.
  return static_cast<int>(low + static_cast<int64_t>(Bits() % static_cast<uint64_t>(int64_t{end} - low)));
}

Vec2 Generator::InsideUnitCircle() {
  const float angle = Range(0, 2 * kPi);
  // The square root spreads points evenly by area; a plain radius would crowd the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 Generator::InsideUnitSphere() {
  const Vec3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

Vec3 Generator::OnUnitSphere() {
  // Bands of equal height on a sphere have equal area, so an even height gives an even spread.
  const float height = Range(-1, 1);
  const float angle = Range(0, 2 * kPi);
  const float radius = std::sqrt(1 - Square(height));
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Generator& Random::Shared() {
  static Generator generator;
  return generator;
}

}  // namespace kv
