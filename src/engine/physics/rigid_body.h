#pragma once

#include "engine/scene/component.h"

namespace kv {

struct BodyState;

enum class ForceMode {
  Force,           ///< N, during the next step
  Acceleration,    ///< m/s², during the next step
  Impulse,         ///< N s, at once
  VelocityChange,  ///< m/s, at once
};

/// Motions that a body is denied: along the scene's axes, and about its own. Content writes the sum of the bits.
struct BodyConstraints {
  static constexpr int kNone = 0;
  static constexpr int kFreezePositionX = 2;
  static constexpr int kFreezePositionY = 4;
  static constexpr int kFreezePositionZ = 8;
  static constexpr int kFreezeRotationX = 16;
  static constexpr int kFreezeRotationY = 32;
  static constexpr int kFreezeRotationZ = 64;
};

/// Moves its object by forces and contacts. Inside a fixed step the object stands at the body's true pose; in the
/// rest of the frame, between the last two. Moving the object takes the body along and keeps its velocity.
/// The fields may be changed at any time. Values that aren't finite are refused.
class RigidBody : public Component {
 public:
  static constexpr int kOrder = -10000;
  static constexpr float kMaxAngularSpeed = 7;  ///< rad/s
  static constexpr float kMaxSpeed = 3000;      ///< m/s

  RigidBody();
  ~RigidBody() override;

  float mass = 1;             ///< kg
  float drag = 0;             ///< Share of the velocity lost in a second.
  float angularDrag = 0.05f;  ///< The same for the angular velocity.
  bool useGravity = true;
  /// Only game code moves it. Wheels that stand on it are carried along.
  bool isKinematic = false;
  int constraints = BodyConstraints::kNone;
  Vec3 centerOfMass;  ///< m, in the object's frame
  Vec3 inertia;       ///< kg m² about the object's axes; zero takes that of a ball that holds the colliders.

  /// Becoming kinematic also stops the body.
  void SetKinematic(bool kinematic);
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  /// In scene space, rad/s.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  Vec3 WorldCenterOfMass() const { return Owner()->Position() + Owner()->Rotation() * centerOfMass; }

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Along and about the body's own axes.
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  /// Pushes away from `center`, fading to nothing at `radius`.
  void AddExplosionForce(float force, Vec3 center, float radius, ForceMode mode = ForceMode::Force);
  /// Turns the body about its centre of mass within this step, so that the motion is still drawn smoothly.
  void MoveRotation(Quat rotation);

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedStep() override;
  void OnPoseChanged() override;

 private:
  std::unique_ptr<BodyState> state_;
};

}  // namespace kv
