/*
 * Steers a rigid body as a helicopter with simple forces scaled by its mass. Each physics step
 * first updates moveMultiplier, then CalculateInputs fills the control values that LiftProcess,
 * MoveProcess and TiltProcess read, so it must stay ahead of them. StartCustom sets the drag, the
 * push limit and the rest pitch that these steps rely on.
 */
#include "aircraft/systems/kv_helicopter.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"

namespace kv {
namespace {

using enum KVControllerSurface;

constexpr Vec2 kTiltSteeringGain{1.1f, 2};  // Roll and pitch.
constexpr float kSpeedMargin = 1.05f;       // Over the highest indicated speed.
constexpr float kYawFromRoll = 0.8f;
constexpr float kPushRate = 0.25f;  // 1/s
constexpr float kPitchRate = 0.1f;  // 1/s
constexpr float kPitchBoost = 1.25f;

}  // namespace

void KVHelicopter::StartCustom() {
  // With a drag of 1, the top speed in m/s equals the forward acceleration.
  aircraft->aircraftRigidBody->drag = 1;
  aircraft->aircraftRigidBody->angularDrag = 4;
  // Dividing by 1.9 turns knots into roughly m/s: 190 knots become 100, and the margin makes it
  // 105.
  MaxFowardForce = aircraft->maxIndicatedSpeedKnots / 1.9f * kSpeedMargin;
  startAngle = aircraft->groundAngle.x;
}

void KVHelicopter::FixedUpdateCustom(float fixedDeltaTime) {
  const bool onGround = aircraft->instrumentsManager->isOnGround;
  // In the air this climbs by the elapsed time up to 1. On the ground it shrinks by a share, 2 %
  // in a step of 0.02 s, so control fades instead of stopping dead.
  moveMultiplier = Clamp01(onGround ? (1 - fixedDeltaTime) * moveMultiplier : moveMultiplier + fixedDeltaTime);
  CalculateInputs(fixedDeltaTime);
  LiftProcess(fixedDeltaTime);
  MoveProcess(fixedDeltaTime);
  TiltProcess(fixedDeltaTime);
}

void KVHelicopter::CalculateInputs(float fixedDeltaTime) {
  // Lift needs no engine, so a wreck would fly on with whatever its levers were left at.
  const auto control = [this](KVControllerSurface channel) {
    return aircraft->destroyed ? 0 : aircraft->Channel(channel);
  };
  const Vec2 gain = aircraft->inputManager->useAccelerometer ? kTiltSteeringGain : Vec2(1);
  inputThrottle = control(THROTTLE);
  inputPitch = gain.y * control(ELEVATOR) * moveMultiplier;
  inputRoll = gain.x * control(AILERON) * moveMultiplier;
  // The clamp absorbs the tilt gain: a pitch of 0.7 doubled to 1.4 counts as 1.
  hMove = {Clamp(Lerp(hMove.x, inputRoll, fixedDeltaTime), -1, 1), Clamp(inputPitch, -1, 1)};
  inputRudder = control(RUDDER) + inputRoll * kYawFromRoll;
  EngineForce = std::max(maxEngineForce * Clamp01(inputThrottle), 0.0f);
  RigidBody& body = *aircraft->aircraftRigidBody;
  if (!aircraft->instrumentsManager->isOnGround) body.AddRelativeTorque(kUp * (inputRudder * body.mass * RudderForce));
}

void KVHelicopter::LiftProcess(float /*fixedDeltaTime*/) {
  RigidBody& body = *aircraft->aircraftRigidBody;
  upForce = EngineForce * body.mass;
  body.AddRelativeForce(kUp * upForce);
}

void KVHelicopter::MoveProcess(float fixedDeltaTime) {
  turn = TurnForce * hMove.x;
  hTurn = Lerp(hTurn, turn, fixedDeltaTime);
  actualMaxForce = Lerp(actualMaxForce, hMove.y * MaxFowardForce, fixedDeltaTime * kPushRate);
  actualMaxForce = Clamp(actualMaxForce, -MaxFowardForce / 3, MaxFowardForce);
  RigidBody& body = *aircraft->aircraftRigidBody;
  body.AddRelativeTorque(kUp * (hTurn * body.mass * moveMultiplier));
  // moveMultiplier is already in hMove, so held at 0.5 without the tilt gain, full elevator
  // settles at a quarter of the push, not half.
  body.AddRelativeForce(kForward * (actualMaxForce * body.mass * moveMultiplier));
}

void KVHelicopter::TiltProcess(float fixedDeltaTime) {
  const float speedShare =
      InverseLerp(0, aircraft->maxIndicatedSpeedKnots * kSpeedMargin, aircraft->instrumentsManager->GetAirspeedKnots());
  // The tilt shrinks as speed builds up: in full flight, full elevator at half the top speed asks
  // for 1.25 * 50 * 0.5 = 31.25 degrees.
  const float pitch = hMove.y * moveMultiplier * kPitchBoost * MaxFowardAngle * (1 - speedShare);
  hTilt = {Lerp(hTilt.x, hMove.x * MaxTurnAngle, fixedDeltaTime), Lerp(hTilt.y, pitch, fixedDeltaTime * kPitchRate)};
  // Pitch and bank are overwritten in each step, while the heading is taken from the object, which
  // leaves yaw to the torques.
  aircraft->aircraftRigidBody->MoveRotation(Euler(startAngle + hTilt.y, Owner()->LocalAngles().y, -hTilt.x));
}

void KVHelicopter::Describe(Fields& fields) {
  KV_REQUIRED(aircraft);
  KV_FIELDS(maxEngineForce, TurnForce, RudderForce, MaxFowardAngle, MaxTurnAngle);
}

}  // namespace kv
