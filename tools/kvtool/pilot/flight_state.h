#pragma once

#include "engine/core/math.h"

namespace kv {
class KVAircraft;
}

namespace kv::tool {

/// What a pilot can see and feel of an aircraft. Angles are degrees.
struct FlightState {
  Vec3 position;  ///< In the world.
  Vec3 velocity;
  float speed = 0;        ///< m/s
  float height = 0;       ///< Of the wheels above the ground, m.
  float heading = 0;      ///< Of the nose.
  float track = 0;        ///< Of the motion.
  float pitch = 0;        ///< Nose up.
  float bank = 0;         ///< Right wing down.
  float path = 0;         ///< Of the motion, above the horizon.
  bool touching = false;  ///< With any wheel.

  static FlightState Of(const KVAircraft& aircraft);
};

/// Clockwise from north.
inline float BearingOf(Vec3 direction) { return Repeat(std::atan2(direction.x, direction.z) * kRadiansToDegrees, 360); }
inline Vec3 DirectionOf(float bearing) { return Euler(0, bearing, 0) * kForward; }
/// Of the terrain at a place in the world; 0 where there is none.
float GroundHeightAt(Vec3 world);

}  // namespace kv::tool
