/*
 * Applies forces, torques and velocities in scene space to the Bullet body in the BodyState.
 * Impulses and velocity changes act at once, while lasting forces are summed in the state for the
 * step. The relative, positional and explosion variants all end in AddForce or AddTorque, which
 * turn away kinematic bodies and values that aren't finite.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/internal/physics_world.h"

namespace kv {
namespace {

bool IsSudden(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool IgnoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

}  // namespace

RigidBody::RigidBody() : state_(std::make_unique<BodyState>(*this)) {}

// Members are destroyed after this body, so the state leaves the world while it still exists.
RigidBody::~RigidBody() { RigidBody::OnDisable(); }

void RigidBody::SetKinematic(bool kinematic) {
  // Only the change to kinematic stops the body; a velocity set afterwards is kept.
  if (kinematic && !isKinematic) {
    SetVelocity({});
    SetAngularVelocity({});
  }
  isKinematic = kinematic;
}

Vec3 RigidBody::Velocity() const { return FromBullet(state_->body.getLinearVelocity()); }

void RigidBody::SetVelocity(Vec3 velocity) {
  if (IsFinite(velocity)) state_->body.setLinearVelocity(ToBullet(velocity));
}

Vec3 RigidBody::AngularVelocity() const { return FromBullet(state_->body.getAngularVelocity()); }

void RigidBody::SetAngularVelocity(Vec3 velocity) {
  if (IsFinite(velocity)) state_->body.setAngularVelocity(ToBullet(velocity));
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic || !IsFinite(force)) return;
  // The mass cancels out again for a VelocityChange: 3 m/s on 2 kg becomes 6 N s, and the division
  // below gives 3 m/s.
  if (IgnoresMass(mode)) force *= mass;
  if (IsSudden(mode)) {
    SetVelocity(Velocity() + force / mass);
  } else {
    state_->force += ToBullet(force);
  }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic || !IsFinite(torque)) return;
  if (mode == ForceMode::Force) {
    state_->torque += ToBullet(torque);
    return;
  }
  const Quat rotation = Owner()->Rotation();
  // Inertia is given about the body's axes, so the torque is turned into that frame, divided axis
  // by axis and turned back.
  const Vec3 change = IgnoresMass(mode) ? torque : rotation * (Inverse(rotation) * torque / state_->Inertia());
  SetAngularVelocity(AngularVelocity() + change * (IsSudden(mode) ? 1 : Time::kFixedStep));
}

void RigidBody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(Owner()->Rotation() * force, mode); }

void RigidBody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(Owner()->Rotation() * torque, mode); }

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  AddForce(force, mode);
  // The lever needs a true force or impulse. A VelocityChange of 2 m/s on 3 kg counts as 6 N s.
  const Vec3 torque = Cross(position - WorldCenterOfMass(), IgnoresMass(mode) ? force * mass : force);
  AddTorque(torque, IsSudden(mode) ? ForceMode::Impulse : ForceMode::Force);
}

void RigidBody::AddExplosionForce(float force, Vec3 center, float radius, ForceMode mode) {
  const Vec3 away = WorldCenterOfMass() - center;
  AddForce(Normalized(away) * force * (1 - InverseLerp(0, radius, Length(away))), mode);
}

void RigidBody::MoveRotation(Quat rotation) {
  if (!IsFinite(rotation)) return;
  if (state_->dynamic) {
    state_->Turn(rotation);
  } else {
    Owner()->SetRotation(rotation);
  }
}

void RigidBody::Describe(Fields& fields) {
  KV_FIELDS(mass, drag, angularDrag, useGravity, isKinematic, constraints, centerOfMass, inertia);
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*state_);
}

void RigidBody::OnDisable() {
  // The flag replaces a null check, so it may be set only while a world exists.
  if (state_->listed) PhysicsWorld::Current()->Remove(*state_);
}

void RigidBody::OnFixedStep() {
  if (state_->listed) PhysicsWorld::Current()->BeginStep(*state_);
}

void RigidBody::OnPoseChanged() { state_->moved = true; }

}  // namespace kv
