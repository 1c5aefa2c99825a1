/*
 * Has the physics world refit the body above a wheel when the wheel is enabled or disabled, and
 * clears the wheel's contact on disabling.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace kv {
namespace {

void RefitBodyOf(const Object& object) {
  const RigidBody* body = object.GetInParent<RigidBody>();
  // A wheel without a body above it, or without a current world, has nothing to refit.
  if (body && PhysicsWorld::Current()) PhysicsWorld::Current()->Refit(*body);
}

}  // namespace

void WheelCollider::Describe(Fields& fields) {
  KV_FIELDS(radius, suspensionDistance, spring, damper, targetPosition, maxForce, grip, corneringStiffness,
            rollingResistance, frictionHeight, steerFadeSpeed);
}

void WheelCollider::OnEnable() { RefitBodyOf(*Owner()); }

void WheelCollider::OnDisable() {
  LeaveGround();
  RefitBodyOf(*Owner());
}

void WheelCollider::LeaveGround() {
  grounded_ = false;
  compression_ = 0;
  impulse_ = {};
}

}  // namespace kv
