/*
 * Turns the target of each hold into a lever position through a PID controller and writes it to
 * the input manager on every update. Airplanes and helicopters share the three controllers but not
 * the levers: speed works the throttle or the elevator, height the elevator or the throttle, and
 * heading the aileron or the rudder. `StartCustom` has to run first, since it sets the aircraft
 * and the tuning for its kind.
 */
#include "aircraft/systems/kv_auto_pilot.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"

namespace kv {
namespace {

using enum KVControllerSurface;

constexpr float kLowestTarget = 1;  // m; the height error is a fraction of the target.
constexpr float kClimbBoost = 1.2f;
constexpr float kHoverOffset = 4;       // m; about the error at which the throttle carries a helicopter.
constexpr float kLowestTurnHeight = 1;  // m

// A value that isn't finite still switches the hold on, which then goes for the target it had
// before.
void Engage(KVPIDController& hold, bool isOn, float& target, float value) {
  hold.enabled = isOn;
  if (isOn && std::isfinite(value)) target = value;
}

}  // namespace

void KVAutoPilot::StartCustom(KVAircraft* _aircraft) {
  aircraft = _aircraft;
  autopilot_available = true;
  default_vertical_speed = 4;
  max_bank_velocity = 3;
  const bool helicopter = aircraft->isHelicopter;

  throttleController.setPID(0.15f, 0, 0);
  throttleController.setOutputLimits(0, 1);
  throttleController.setMaxIOutput(1);
  throttleController.setOutputFilter(0.25f);
  // In km/h, as both control methods pass the airspeed: a limit of 200 knots gives about 741.
  throttleController.setSetpointRange(KVConversions::KnotsToKMH * aircraft->maxIndicatedSpeedKnots * 2);

  headingController.setPID(0.1f, 0, 0);
  headingController.setOutputLimits(helicopter ? 0.1f : 1);
  headingController.setOutputRampRate(0.1f);
  headingController.setOutputFilter(0.3f);
  // The unit differs with the kind: a helicopter's controller compares headings in degrees, an
  // airplane's compares turn rates in degrees a second.
  headingController.setSetpointRange(helicopter ? 180 : max_bank_velocity);

  if (helicopter) {
    altitudeController.setPID(0.1f, 0, 0);
    altitudeController.setOutputRampRate(0.1f);
    altitudeController.setSetpointRange(100000);
  } else {
    // Replaces a value loaded from content, and must come before the range below, which is worked
    // out from it: 4 m/s gives 12. A later `SetVerticalSpeed` doesn't change that range.
    desiredVerticalSpeed = default_vertical_speed;
    altitudeController.setPID(0.25f, 0, 0);
    altitudeController.setInvertedDirection(true);
    altitudeController.setOutputLimits(0.5f);
    altitudeController.setSetpointRange(desiredVerticalSpeed * 3);
  }
}

void KVAutoPilot::UpdateCustom() {
  if (aircraft->isHelicopter) {
    ControlHelicopter();
  } else {
    ControlAirplane();
  }
}

void KVAutoPilot::ControlAirplane() {
  const KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  KVInputManager& input = *aircraft->inputManager;
  if (throttleController.enabled) {
    input.SetInput(THROTTLE, throttleController.getOutput(instruments.GetAirspeedKMH(), desiredSpeed), true);
  }
  if (headingController.enabled) {
    // Takes the shorter way round: from 350 to 10 degrees is 20, a share of 0.11, which asks for a
    // third of a degree a second. The turn slows as the error shrinks.
    angular_delta_percent = DeltaAngle(instruments.GetHeadingDegrees(), desiredHeading) / 180;
    const float turnRate = angular_delta_percent * max_bank_velocity;
    input.SetInput(AILERON, headingController.getOutput(instruments.GetAngularVelocity(), turnRate), true);
  }
  if (altitudeController.enabled) {
    actual_height = instruments.GetAltitudeMeters(false);
    // For a target of 300 m, a height of 150 gives 0.5 and so a climb of 2 m/s, boosted to 2.4
    // below. At 600 m the ratio is -1 and asks for a descent. The floor keeps a target of 0 from
    // dividing by zero and a negative one from turning the sign round.
    heightDistanceRatio = 1 - actual_height / std::max(desiredHeight, kLowestTarget);
    desiredRateOfClimb = desiredVerticalSpeed * heightDistanceRatio;
    actualRateOfClimb = instruments.GetRateOfClimbMPS();
    input.SetInput(ELEVATOR, altitudeController.getOutput(actualRateOfClimb, desiredRateOfClimb * kClimbBoost), true);
  }
}

void KVAutoPilot::ControlHelicopter() {
  const KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  KVInputManager& input = *aircraft->inputManager;
  if (throttleController.enabled) {
    input.SetInput(ELEVATOR, throttleController.getOutput(instruments.GetAirspeedKMH(), desiredSpeed), true);
  }
  if (altitudeController.enabled) {
    actual_height = instruments.GetAltitudeMeters(false);
    actualRateOfClimb = instruments.GetRateOfClimbMPS();
    // The offset leaves an error at the target itself: at 300 m of 300 the controller still sees 4
    // m, which at a gain of 0.1 is a throttle of about 0.4. Without it the throttle would tend to
    // 0 there.
    input.SetInput(THROTTLE, altitudeController.getOutput(actual_height - kHoverOffset, desiredHeight), true);
  }
  // Near the ground the rudder isn't written, even with the hold on.
  if (headingController.enabled && instruments.GetAltitudeMeters(true) > kLowestTurnHeight) {
    input.SetInput(RUDDER, headingController.getOutput(instruments.GetHeadingDegrees(), desiredHeading), true);
  }
}

// Has to agree with the levers that `ControlAirplane` and `ControlHelicopter` write, so a change
// there needs one here.
bool KVAutoPilot::MovesThrottle() const {
  return (aircraft->isHelicopter ? altitudeController : throttleController).enabled;
}

// Goes by the switch alone, so it is also true below the lowest height for turning.
bool KVAutoPilot::MovesRudder() const { return aircraft->isHelicopter && headingController.enabled; }

void KVAutoPilot::SetSpeedControl(bool isOn, float desiredSpeedKMH) {
  Engage(throttleController, isOn, desiredSpeed, desiredSpeedKMH);
}

void KVAutoPilot::SetHeadingControl(bool isOn, float desiredHeadingDegrees) {
  Engage(headingController, isOn, desiredHeading, desiredHeadingDegrees);
}

void KVAutoPilot::SetDesiredHeight(bool isOn, float desiredHeightMeters) {
  Engage(altitudeController, isOn, desiredHeight, desiredHeightMeters);
}

// Expects a positive speed for descents too, as the sign comes from the height error. A negative
// one would lead away from the target.
void KVAutoPilot::SetVerticalSpeed(float desiredVerticalSpeedMetersPerSecond) {
  if (std::isfinite(desiredVerticalSpeedMetersPerSecond)) desiredVerticalSpeed = desiredVerticalSpeedMetersPerSecond;
}

void KVAutoPilot::Describe(Fields& fields) {
  KV_FIELDS(autothrottle_available, throttleController, headingController, altitudeController, desiredSpeed,
            desiredHeading, desiredHeight, desiredVerticalSpeed);
}

}  // namespace kv
