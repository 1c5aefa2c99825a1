#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace kv {

/// A hash that is the same on every machine and in every run.
uint64_t StableHash(std::string_view bytes, uint64_t seed = 0);

/// A small random generator that gives the same numbers everywhere.
class Generator {
 public:
  explicit Generator(uint64_t seed = 1) : state_(seed) {}

  uint64_t Bits() {
    uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  /// 0 up to but not including 1.
  float Value() { return static_cast<float>(Bits() >> 40) * 0x1p-24f; }
  float Range(float low, float high) { return low + (high - low) * Value(); }
  /// `low` up to but not including `end`; `low` when that is no range.
  int Integer(int low, int end);
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

 private:
  uint64_t state_;
};

/// The game's own generator, seeded by the engine. What only decorates should keep a `Generator` of its own.
class Random {
 public:
  static Generator& Shared();
  static float Value() { return Shared().Value(); }
  static float Range(float low, float high) { return Shared().Range(low, high); }
  static int Integer(int low, int end) { return Shared().Integer(low, end); }
};

}  // namespace kv
