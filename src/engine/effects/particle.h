#pragma once

#include "engine/core/color.h"
#include "engine/core/random.h"

namespace kv {

class Data;
class Fields;
class Loader;

/// A constant, or a range from which each particle draws its own value. Content writes a number or [low, high].
struct ValueRange {
  float minimum = 0;
  float maximum = 0;

  constexpr ValueRange(float constant = 0) : minimum(constant), maximum(constant) {}
  constexpr ValueRange(float low, float high) : minimum(low), maximum(high) {}

  bool IsConstant() const { return minimum == maximum; }
  float Draw(Generator& random) const { return IsConstant() ? minimum : random.Range(minimum, maximum); }
  void Load(const Data& data, Loader& loader);
};

/// One live particle, in the space of its system.
struct Particle {
  Vec3 position;
  Vec3 velocity;  ///< m/s
  Vec3 size;      ///< width, height and length at birth, m
  Color color;
  float age = 0;       ///< s
  float lifetime = 1;  ///< s
  float rotation = 0;  ///< degrees
  float spin = 0;      ///< degrees per second
  /// How far the emitter had travelled at its birth, m; it pins a ribbon's picture to the air.
  float travelled = 0;
  uint8_t tile = 0;
  /// A ribbon doesn't join this particle to the one before it.
  bool startsRibbon = false;

  float LifeFraction() const { return age / lifetime; }
};

/// Where particles are born and which way they leave, in the emitter's own frame.
struct ParticleShape {
  enum class Kind { Cone, Sphere, Box };

  Kind kind = Kind::Cone;
  Vec3 center;  ///< m
  /// Of the sphere, or of the cone's base, m.
  float radius = 0;
  /// Cones and boxes emit along +z, within this many degrees of it.
  float angle = 0;
  /// Of the box, m.
  Vec3 size{1};

  Ray Draw(Generator& random) const;
  void Describe(Fields& fields);
};

/// Several particles at once, at a time in each cycle of a system.
struct ParticleBurst {
  float time = 0;  ///< s
  int count = 1;

  void Describe(Fields& fields);
};

}  // namespace kv
