#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace kv {

/// A sprung wheel that carries the dynamic `RigidBody` above it. It hangs below its object, by nothing when fully
/// compressed and by `suspensionDistance` in the air, and rolls along the object's forward axis.
class WheelCollider : public Component {
 public:
  float radius = 0.5f;               ///< m
  float suspensionDistance = 0.3f;   ///< m
  float spring = 35000;              ///< N/m
  float damper = 4500;               ///< N s/m
  float targetPosition = 0;          ///< Where the spring is slack: 0 fully extended, 1 fully compressed.
  float maxForce = kInfinity;        ///< N that the leg can carry
  float grip = 0.9f;                 ///< Greatest friction over load.
  float corneringStiffness = 10;     ///< Side force over load, for a radian of slip.
  float rollingResistance = 0.02f;   ///< Over load.
  float frictionHeight = 0;          ///< m above the ground at which the tyre's forces act; higher tips the body less.
  float steerFadeSpeed = kInfinity;  ///< m/s at which the steering is halved; it fades with the speed squared.

  float steerAngle = 0;   ///< Degrees, positive to the right.
  float brakeTorque = 0;  ///< N m
  float motorTorque = 0;  ///< N m

  /// As of the last step.
  bool IsGrounded() const { return grounded_; }
  /// The last contact; its point is where the tyre touched.
  const RaycastHit& GroundHit() const { return hit_; }
  /// N, as of the last step.
  float Load() const { return impulse_.y / Time::kFixedStep; }
  /// Of the wheel's centre, in scene space.
  Vec3 WheelPosition() const { return Owner()->Position() - Owner()->Up() * (suspensionDistance - compression_); }
  Quat WheelRotation() const { return Owner()->Rotation() * AngleAxis(steerAngle, kUp); }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class WheelSolver;

  void LeaveGround();

  RaycastHit hit_;
  Vec3 impulse_;  ///< Sideways, up and forward; the next step starts from it.
  float compression_ = 0;
  bool grounded_ = false;
};

}  // namespace kv
