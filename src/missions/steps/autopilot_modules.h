#pragma once

#include "engine/physics/rigid_body.h"
#include "missions/module.h"

namespace kv {

/// Hands the aircraft to its autopilot, and locks its attitude once the nose is level.
class AutopilotStartModule : public Module {
 public:
  enum class AutopilotBehavior { KeepCurrentState, Custom, EndingCinematic };

  AutopilotStartModule() : Module("Autopilot Start") {}

  AutopilotBehavior behavior = AutopilotBehavior::KeepCurrentState;
  float speed = 0;     ///< km/h
  float heading = 0;   ///< degrees
  float altitude = 0;  ///< m
  int LockRigidbody = BodyConstraints::kFreezeRotationX;
  /// Of the pitch in the last frame.
  float sign = 0;

  void Initialize() override;
  void Describe(Fields& fields) override { KV_FIELDS(behavior, speed, heading, altitude, LockRigidbody); }
  void OnUpdate() override;

 private:
  static void HoldHeightAtTopSpeed();
  static void CruiseOverTheCity();
};

/// Gives the aircraft back.
class AutopilotStopModule : public Module {
 public:
  AutopilotStopModule() : Module("Autopilot Stop") {}

  int LockRigidbody = BodyConstraints::kNone;

  void Initialize() override;
  void Describe(Fields& fields) override { KV_FIELDS(LockRigidbody); }
};

}  // namespace kv
