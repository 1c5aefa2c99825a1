#pragma once

#include <string>

#include "engine/core/data.h"

namespace kv::bake {

inline constexpr float kGravity = 9.81f;  ///< m/s²
/// Flaps have four detents, and the first is for taking off.
inline constexpr int kFlapDetents = 4;
inline constexpr float kTakeOffFlapShare = 1.0f / (kFlapDetents - 1);

/// How a class of aircraft answers the stick.
struct Handling {
  std::string_view name;
  float rollRate = 0;        ///< Degrees a second at full stick, in cruise.
  float pitchRate = 0;       ///< Degrees a second at full stick, at low speed.
  float pull = 0;            ///< The g that full stick adds at high speed.
  float responseTime = 0;    ///< s for a rate to build up, in cruise
  float speedStability = 0;  ///< How strongly the nose seeks the cruising speed; about 0.1 is plain to feel.
  float levellingRate = 0;   ///< 1/s at which a bank fades, hands off
  float flapLift = 0;        ///< Lift coefficient of full flaps.
  float leastRollRate = 0;   ///< What the flight card accepts, degrees a second.
  float mostRollRate = 0;
};

/// The "flight" block of an aircraft's description, in kilograms, metres and seconds.
struct Performance {
  Handling handling;
  float emptyMass = 0;
  float maxMass = 0;
  float fuelMass = 0;
  float stallSpeed = 0;  ///< Fully loaded, with full flaps.
  float cruiseSpeed = 0;
  float topSpeed = 0;
  float takeOffDistance = 0;  ///< The ground run, fully loaded.

  /// Throws a `ContentError` for a missing or unknown field, or figures that contradict each other.
  static Performance Read(const Data& block, std::string_view id);

  /// The rigid body spans a narrower range than the menu shows, since one set of panels must suit all of it.
  float LeastMass() const;
  float MidMass() const { return (LeastMass() + maxMass) / 2; }
  float StallSpeed(float mass) const { return stallSpeed * std::sqrt(mass / maxMass); }
  float RotationSpeed(float mass) const { return 1.1f * StallSpeed(mass); }
  float ApproachSpeed(float mass) const { return 1.3f * StallSpeed(mass); }
  float LiftOffSpeed() const { return 1.14f * stallSpeed; }
};

}  // namespace kv::bake
