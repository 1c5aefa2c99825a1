#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;

/// Flies the player's helicopter: the throttle lifts, the elevator pushes forward, aileron and rudder turn. Pitch and
/// bank are set, not simulated, and neither rotors nor engines have a part in it.
class KVHelicopter : public Component {
 public:
  float maxEngineForce = 22;  ///< m/s² upwards at full throttle
  float inputThrottle = 0;
  float inputPitch = 0;
  float inputRoll = 0;
  float inputRudder = 0;
  float TurnForce = 3;        ///< N m for each kilogram, at full roll
  float RudderForce = 20;     ///< N m for each kilogram, at full rudder
  float MaxFowardForce = 10;  ///< m/s² at full elevator
  float MaxFowardAngle = 50;  ///< degrees
  float MaxTurnAngle = 30;    ///< degrees
  float EngineForce = 0;      ///< m/s²
  Vec2 hMove;                 ///< Roll and pitch input; the roll is smoothed.
  Vec2 hTilt;                 ///< Bank and pitch, degrees.
  float hTurn = 0;
  Ref<KVAircraft> aircraft;
  float startAngle = 0;  ///< Pitch at rest, degrees.
  float turn = 0;
  float actualMaxForce = 0;  ///< m/s² forwards
  float moveMultiplier = 0;  ///< 0 on the ground, 1 after a second in the air.
  float upForce = 1;         ///< N

  void StartCustom();
  void FixedUpdateCustom(float fixedDeltaTime);

  void Describe(Fields& fields) override;

 private:
  void CalculateInputs(float fixedDeltaTime);
  void LiftProcess(float fixedDeltaTime);
  void MoveProcess(float fixedDeltaTime);
  void TiltProcess(float fixedDeltaTime);
};

}  // namespace kv
