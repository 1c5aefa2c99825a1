/*
 * Keeps a Bullet body and its scene object in step. Bullet places the body by its centre of mass
 * and the object stands at its origin, so poses pass through `assembledCenter` in both directions.
 * `TakeObjectPose` and `FollowObject` bring the game's moves in; `Show` writes a blended pose out
 * and remembers it, which lets `FollowObject` measure only what the game changed since.
 * `Accelerate` applies forces, gravity, drag and constraints itself, so it has to run before each
 * step of a dynamic body.
 */
#include "engine/physics/internal/body_state.h"

#include <algorithm>

#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/wheel_collider.h"

namespace kv {
namespace {

constexpr double kStep = Time::kFixedStep;
constexpr float kLightestMass = 1e-4f;  // kg

/// 0 for each of three axes whose bit is set, starting at `firstBit`, and 1 for the others.
btVector3 Freedom(int constraints, int firstBit) {
  // The product binds before the `&`: with `firstBit` 8 the axes use 8, 16 and 32, and constraints
  // of 16 give (1, 0, 1).
  return {constraints & firstBit ? 0.0 : 1.0, constraints & firstBit * 2 ? 0.0 : 1.0,
          constraints & firstBit * 4 ? 0.0 : 1.0};
}

/// Linear in the step, unlike Bullet's own damping.
btVector3 Damped(const btVector3& velocity, float drag, double limit) {
  // Held at 0 so that strong drag stops the body instead of reversing it: drag times step of 0.3
  // keeps 70% of the speed, 1.5 keeps none.
  const btVector3 damped = velocity * std::max(0.0, 1 - drag * kStep);
  return damped.length2() > limit * limit ? damped.normalized() * limit : damped;
}

// A quaternion and its negative are the same rotation, so the nearer of the two counts.
bool IsSame(Quat a, Quat b) {
  const Vec4 first(a.x, a.y, a.z, a.w);
  const Vec4 second(b.x, b.y, b.z, b.w);
  return std::min(glm::length(first - second), glm::length(first + second)) < 1e-6f;
}

}  // namespace

// The mass and inertia here only make the body a dynamic one for Bullet; `Accelerate` sets the
// real ones.
BodyState::BodyState(RigidBody& component) : owner(component), body(1, nullptr, &shape, {1, 1, 1}) {
  body.setFlags(BT_DISABLE_WORLD_GRAVITY);
  body.setActivationState(DISABLE_DEACTIVATION);
  // Bullet calls the contact callback only for pairs in which an object has this flag, so
  // `ContactSolver` would record nothing without it.
  body.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  body.setFriction(0.6);
  body.setUserPointer(this);
}

Vec3 BodyState::Inertia() const {
  const Vec3 given = owner.inertia;
  if (given.x > 0 && given.y > 0 && given.z > 0) return given;
  // A solid sphere, 2/5 of mass times radius squared, with at least 0.5 m of radius: 10 kg with a
  // reach of 0.1 m gives 1, with 1 m it gives 4.
  return Vec3(0.4f * std::max(owner.mass, kLightestMass) * Square(std::max(static_cast<float>(reach), 0.5f)));
}

btVector3 BodyState::VelocityAt(const btVector3& point) const {
  // A body that isn't dynamic has one velocity for all its points, and its turning adds nothing.
  return dynamic ? body.getVelocityInLocalPoint(point - Pose().getOrigin()) : carryVelocity_;
}

void BodyState::TakeObjectPose() {
  shownPosition_ = owner.Owner()->Position();
  shownRotation_ = owner.Owner()->Rotation();
  assembledCenter = owner.centerOfMass;
  previous = ToBullet(owner.WorldCenterOfMass(), shownRotation_);
  body.setWorldTransform(previous);
  moved = false;
}

void BodyState::FollowObject() {
  if (!moved) return;
  moved = false;
  const Vec3 position = owner.Owner()->Position();
  const Quat rotation = owner.Owner()->Rotation();
  // A broken pose is ignored and the body stays where it was.
  if (!IsFinite(position) || !IsFinite(rotation)) return;
  // Both poses move by the same amount, so that a shift of the whole world loses no part of a step.
  const btVector3 shift = ToBullet(position) + ToBullet(rotation * assembledCenter) - ToBullet(shownPosition_) -
                          ToBullet(shownRotation_ * assembledCenter);
  // This is the move of the centre of mass, not of the origin: an object turned on the spot still
  // shifts a centre that lies off its origin.
  previous.getOrigin() += shift;
  body.getWorldTransform().getOrigin() += shift;
  // After a pure move both rotations stay as they are, so the blend of an unfinished turn goes on.
  if (!IsSame(rotation, shownRotation_)) {
    previous.setRotation(ToBullet(rotation));
    body.getWorldTransform().setRotation(ToBullet(rotation));
  }
  shownPosition_ = position;
  shownRotation_ = rotation;
}

void BodyState::Show(float fraction) {
  // A normalised linear blend turns evenly enough, and unlike Bullet's slerp has no dead band for small angles.
  const Quat rotation = Lerp(FromBullet(previous.getRotation()), FromBullet(Pose().getRotation()), fraction);
  const btVector3 center = previous.getOrigin().lerp(Pose().getOrigin(), fraction);
  Object& object = *owner.Owner();
  object.SetPose(FromBullet(center - ToBullet(rotation * assembledCenter)), rotation);
  // Read back from the object, so that `FollowObject` later compares values from the same source.
  shownPosition_ = object.Position();
  shownRotation_ = object.Rotation();
  // Showing a pose must not count as the game moving the object.
  moved = false;
}

void BodyState::Turn(Quat rotation) {
  // A pending move by the game comes first; taken later, it could overwrite this rotation.
  FollowObject();
  body.getWorldTransform().setRotation(ToBullet(rotation));
}

void BodyState::Assemble() {
  if (assembledCenter != owner.centerOfMass) TakeObjectPose();
  // Measured from the object's pose, not the body's: the parts hang from the object, which may be
  // shown between two steps.
  const btTransform toBody = ToBullet(owner.WorldCenterOfMass(), owner.Owner()->Rotation()).inverse();
  reach = 0;
  for (ColliderProxy* part : parts) {
    part->local = toBody * part->ObjectPose();
    if (part->trigger) continue;
    shape.addChildShape(part->local, &part->shape->Bullet());
    btVector3 low;
    btVector3 high;
    part->shape->Bullet().getAabb(part->local, low, high);
    // The farthest corner of the box, axis by axis: low (-3, 0, 0) and high (1, 2, 0) give (3, 2,
    // 0).
    high.setMax(-low);
    reach = std::max(reach, high.length());
  }
  shape.recalculateLocalAabb();
  for (WheelCollider* wheel : owner.Owner()->GetAllInChildren<WheelCollider>()) {
    // A wheel below a nested rigid body belongs to that one.
    if (!wheel->IsActiveAndEnabled() || wheel->Owner()->GetInParent<RigidBody>() != &owner) continue;
    wheels.push_back({wheel, toBody * ToBullet(wheel->Owner()->Position(), wheel->Owner()->Rotation())});
    reach = std::max(reach, wheels.back().local.getOrigin().length() + wheel->suspensionDistance + wheel->radius);
  }
  needsAssembly = false;
}

void BodyState::Accelerate() {
  const btVector3 sliding = Freedom(owner.constraints, BodyConstraints::kFreezePositionX);
  const btVector3 turning = Freedom(owner.constraints, BodyConstraints::kFreezeRotationX);
  body.setLinearFactor(sliding);
  // Bullet takes a mass of 0 for a static body, hence the minimum. An inertia of 0 on an axis
  // means that no torque turns it.
  body.setMassProps(std::max(owner.mass, kLightestMass), ToBullet(Inertia()) * turning);
  // The torque below goes through the world tensor, which is out of date until this call.
  body.updateInertiaTensor();

  const btVector3 acceleration = force * body.getInvMass() + ToBullet(owner.useGravity ? Physics::kGravity : Vec3());
  body.setLinearVelocity(Damped(body.getLinearVelocity() + acceleration * kStep, owner.drag, RigidBody::kMaxSpeed) *
                         sliding);
  const btMatrix3x3& axes = Pose().getBasis();
  const btVector3 spin = body.getAngularVelocity() + body.getInvInertiaTensorWorld() * torque * kStep;
  // `spin * axes` brings the spin into the body's own axes, where rotations are frozen, and `axes
  // *` takes it back. Positions are frozen along the scene's axes.
  body.setAngularVelocity(Damped(axes * (spin * axes * turning), owner.angularDrag, RigidBody::kMaxAngularSpeed));
  force.setZero();
  torque.setZero();
}

void BodyState::MeasureCarrySpeed() {
  constexpr float kLongestStride = 10;  // m in a step; more is a jump, not a speed.
  const Object& object = *owner.Owner();
  const Vec3 stride = object.LocalPosition() - lastLocalPosition_;
  lastLocalPosition_ = object.LocalPosition();
  // A jump keeps the previous speed. The position is already stored, so the next stride is
  // measured from the landing place.
  if (Length(stride) > kLongestStride) return;
  carryVelocity_ = ToBullet(object.Parent() ? object.Parent()->TransformVector(stride) : stride) / kStep;
}

}  // namespace kv
