#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <vector>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/rigid_body.h"

namespace kv {

class WheelCollider;
struct ColliderProxy;

/// A wheel and where it hangs, from the centre of mass.
struct WheelMount {
  WheelCollider* wheel = nullptr;
  btTransform local;
};

/// A rigid body as the physics world sees it. Bullet's body stands at the centre of mass.
struct BodyState {
  explicit BodyState(RigidBody& component);

  const btTransform& Pose() const { return body.getWorldTransform(); }
  Vec3 Inertia() const;
  /// Of the point of the body that is at `point` now.
  btVector3 VelocityAt(const btVector3& point) const;

  /// Puts the body where its object is, with no motion to blend.
  void TakeObjectPose();
  /// Takes the body along if game code moved its object.
  void FollowObject();
  /// Puts the object between the poses of the last two steps.
  void Show(float fraction);
  void Turn(Quat rotation);
  /// Collects the solid shapes of `parts` and the enabled wheels.
  void Assemble();
  /// Turns this step's forces, gravity and drag into velocity.
  void Accelerate();
  /// For a kinematic body: how fast game code is moving it.
  void MeasureCarrySpeed();

  RigidBody& owner;
  btCompoundShape shape{false};
  btRigidBody body;
  std::vector<ColliderProxy*> parts;  ///< The colliders that it carries.
  std::vector<WheelMount> wheels;
  btTransform previous;  ///< The pose before the last step.
  btVector3 force{0, 0, 0};
  btVector3 torque{0, 0, 0};
  Vec3 assembledCenter;  ///< The centre of mass that the parts are measured from.
  double reach = 0;      ///< m from the centre of mass to the farthest part
  bool listed = false;
  bool dynamic = false;
  bool needsAssembly = true;
  bool moved = false;

 private:
  Vec3 shownPosition_;
  Quat shownRotation_;
  Vec3 lastLocalPosition_;
  btVector3 carryVelocity_{0, 0, 0};
};

}  // namespace kv
