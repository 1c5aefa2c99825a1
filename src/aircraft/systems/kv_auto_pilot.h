#pragma once

#include "aircraft/systems/kv_pid_controller.h"
#include "engine/scene/component.h"

namespace kv {

class KVAircraft;

/// Holds speed, heading and height, each by itself, by writing the input channels as a player would. It holds well and
/// changes slowly: a quarter turn takes about three minutes.
class KVAutoPilot : public Component {
 public:
  bool autopilot_available = false;
  float default_vertical_speed = 4;  ///< m/s
  bool autothrottle_available = false;
  float max_bank_velocity = 3;  ///< Degrees a second of turn, for half a circle of error.
  Ref<KVAircraft> aircraft;
  /// The `enabled` of each is the switch of its hold.
  KVPIDController throttleController;
  KVPIDController headingController;
  KVPIDController altitudeController;
  float desiredSpeed = 200;        ///< km/h
  float desiredHeading = 15;       ///< degrees
  float desiredHeight = 300;       ///< m above the sea
  float desiredVerticalSpeed = 4;  ///< m/s
  float heightDistanceRatio = 0;
  float actual_height = 0;
  float desiredRateOfClimb = 0;
  float actualRateOfClimb = 0;
  float angular_delta_percent = 0;

  void StartCustom(KVAircraft* _aircraft);
  void UpdateCustom();
  void ControlAirplane();
  void ControlHelicopter();
  /// Whether a hold is moving this lever, so that the HUD must not write it. A helicopter's holds use other ones.
  bool MovesThrottle() const;
  bool MovesRudder() const;
  /// Switching a hold off keeps its target.
  void SetSpeedControl(bool isOn, float desiredSpeedKMH);
  void SetHeadingControl(bool isOn, float desiredHeadingDegrees);
  void SetDesiredHeight(bool isOn, float desiredHeightMeters);
  void SetVerticalSpeed(float desiredVerticalSpeedMetersPerSecond);

  void Describe(Fields& fields) override;
};

}  // namespace kv
