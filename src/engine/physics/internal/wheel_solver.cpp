/*
 * Holds a body up on its wheels by impulses. `Touch` casts a ray down each leg and turns a hit
 * into a patch with three rows: up, sideways and forward. `Relax` then corrects the rows of each
 * patch in turn, over several rounds, because every impulse changes the body velocity that the
 * other rows see. The final impulses are kept on the wheels and give the next step its starting
 * point.
 */
#include "engine/physics/internal/wheel_solver.h"

#include <algorithm>

#include "engine/physics/internal/physics_world.h"
#include "engine/physics/wheel_collider.h"

namespace kv {
namespace {

constexpr double kStep = Time::kFixedStep;
constexpr int kIterations = 8;
/// Slower than this, in m/s, a tyre doesn't slip sideways at all.
constexpr double kStickingSpeed = 0.3;
/// Cosine of the largest angle between a leg and the ground's normal at which the wheel still carries.
constexpr double kLeastUpright = 0.5;

}  // namespace

void WheelSolver::Solve(BodyState& state, PhysicsWorld& world) {
  patches_.clear();
  for (const WheelMount& mount : state.wheels) Touch(mount, state, world);
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (Patch& patch : patches_) Relax(state.body, patch);
  }
  for (const Patch& patch : patches_)
    patch.wheel->impulse_ = Vec3(patch.side.impulse, patch.up.impulse, patch.forward.impulse);
}

void WheelSolver::LiftAll(BodyState& state) {
  for (const WheelMount& mount : state.wheels) mount.wheel->LeaveGround();
}

void WheelSolver::Touch(const WheelMount& mount, BodyState& state, PhysicsWorld& world) {
  WheelCollider& wheel = *mount.wheel;
  const btTransform pose = state.Pose() * mount.local;
  const btVector3 up = pose.getBasis().getColumn(1);
  const btVector3 from = pose.getOrigin() + up * wheel.radius;
  // On a slope the ground under the hub lies up to radius / `upright` down the leg. At the limit
  // of 0.5 that is two radii, so a wheel of 0.4 m with 0.3 m of travel is searched to 1.1 m below
  // its mount.
  const btVector3 to = pose.getOrigin() - up * (wheel.suspensionDistance + wheel.radius / kLeastUpright);
  const WorldHit hit = world.CastRay(from, to, {LayerMask::All(), false, &state});
  const btVector3& normal = hit.normal;
  const double upright = normal.dot(up);
  if (!hit.proxy || upright < kLeastUpright) return wheel.LeaveGround();
  // The mount's height over the ground plane, less the radius, measured along the leg. With a hit
  // 1 m down the leg, `upright` 0.5 and radius 0.4, it is (0.5 - 0.4) / 0.5 = 0.2 m.
  const double extension = ((pose.getOrigin() - from.lerp(to, hit.fraction)).dot(normal) - wheel.radius) / upright;
  if (extension > wheel.suspensionDistance) return wheel.LeaveGround();

  const btVector3 point = pose.getOrigin() - up * extension - normal * wheel.radius;
  wheel.grounded_ = true;
  // The extension is negative when the wheel is pushed above its mount. The reported compression
  // stops at full travel, but the spring below still gets the true value.
  wheel.compression_ = wheel.suspensionDistance - static_cast<float>(std::max(extension, 0.0));
  wheel.hit_ = {FromBullet(point), FromBullet(normal), static_cast<float>(extension) + wheel.radius,
                hit.proxy->collider};

  btRigidBody& body = state.body;
  const btVector3 ground = hit.proxy->body ? hit.proxy->body->VelocityAt(point) : btVector3(0, 0, 0);
  const btVector3 travel = state.VelocityAt(point) - ground;
  // At `steerFadeSpeed` the fade is 2, so the wheel turns by half its steering angle.
  const double fade = 1 + travel.length2() / (double{wheel.steerFadeSpeed} * wheel.steerFadeSpeed);
  const double steer = wheel.steerAngle * kDegreesToRadians / fade;
  // The vector in brackets is the axle, turned by the steering angle. Crossing it with the normal
  // gives a rolling direction that lies in the ground plane.
  const btVector3 forward =
      (pose.getBasis() * btVector3(std::cos(steer), 0, -std::sin(steer))).cross(normal).normalized();
  const btVector3 arm = point - state.Pose().getOrigin();
  // A positive `frictionHeight` applies friction above the contact point, which shortens its lever
  // below a higher centre of mass and so rolls the body less.
  const btVector3 frictionArm = arm + normal * wheel.frictionHeight;
  patches_.push_back({&wheel, wheel.suspensionDistance * (1 - wheel.targetPosition) - extension,
                      std::abs(travel.dot(forward)), StartRow(body, arm, normal, ground, wheel.impulse_.y),
                      StartRow(body, frictionArm, normal.cross(forward), ground, wheel.impulse_.x),
                      StartRow(body, frictionArm, forward, ground, wheel.impulse_.z)});
}

WheelSolver::Row WheelSolver::StartRow(btRigidBody& body, const btVector3& arm, const btVector3& direction,
                                       const btVector3& groundVelocity, double impulse) {
  Row row{direction, arm.cross(direction), groundVelocity.dot(direction)};
  // The change of slip that a unit impulse causes, from the body's mass and its inertia about this
  // lever.
  row.inverseMass = body.getInvMass() + row.lever.dot(body.getInvInertiaTensorWorld() * row.lever);
  // The row's impulse is still 0, so this applies the whole starting impulse to the body.
  SetImpulse(body, row, impulse);
  return row;
}

double WheelSolver::Slip(const btRigidBody& body, const Row& row) {
  return body.getLinearVelocity().dot(row.direction) + body.getAngularVelocity().dot(row.lever) - row.groundSpeed;
}

// `impulse` is the row's new total, and only the difference from the old one reaches the body.
// This lets `Relax` limit totals and take back what an earlier round gave.
void WheelSolver::SetImpulse(btRigidBody& body, Row& row, double impulse) {
  body.applyCentralImpulse(row.direction * (impulse - row.impulse));
  body.applyTorqueImpulse(row.lever * (impulse - row.impulse));
  row.impulse = impulse;
}

// The spring goes first, because its impulse is the load that limits the grip of the other two
// rows.
void WheelSolver::Relax(btRigidBody& body, Patch& patch) {
  const WheelCollider& wheel = *patch.wheel;
  // The impulse that equals `push` less `resistance` times the slip which it leaves.
  const auto balance = [&body](const Row& row, double push, double resistance) {
    // Solves for the new total, given that it changes the slip by `inverseMass` per unit. From 0,
    // with push 10, slip 0, resistance 4 and `inverseMass` 0.25, it is 10 / 2 = 5: the slip
    // becomes 1.25, and 10 - 4 * 1.25 is 5 again.
    return row.impulse + (push - resistance * Slip(body, row) - row.impulse) / (1 + resistance * row.inverseMass);
  };

  // The spring's stiffness is also part of the resistance, since the slip that remains eases the
  // squeeze during the step.
  const double sprung =
      balance(patch.up, kStep * wheel.spring * patch.squeeze, kStep * (kStep * wheel.spring + wheel.damper));
  // The ground can push but not pull, so the total never falls below 0.
  SetImpulse(body, patch.up, std::clamp(sprung, 0.0, wheel.maxForce * kStep));
  const double load = patch.up.impulse;
  const double grip = wheel.grip * load;

  // The resistance falls as the wheel rolls faster. At the sticking speed or below, the divisor is
  // 1e-6 and the row cancels practically all sideways slip, up to the grip.
  const double cornering =
      balance(patch.side, 0, wheel.corneringStiffness * load / std::max(patch.rollingSpeed - kStickingSpeed, 1e-6));
  SetImpulse(body, patch.side, std::clamp(cornering, -grip, grip));

  const double drive = wheel.motorTorque / wheel.radius * kStep;
  const double hold = std::abs(wheel.brakeTorque) / wheel.radius * kStep + wheel.rollingResistance * load;
  const double stopping = patch.forward.impulse - Slip(body, patch.forward) / patch.forward.inverseMass;
  // Brakes and rolling resistance only go as far as stopping the slip. With drive 5 and hold 2, a
  // `stopping` of 4 is taken as it is, while 20 gives 7 and -10 gives 3, all before the grip
  // limit.
  SetImpulse(body, patch.forward, std::clamp(std::clamp(stopping, drive - hold, drive + hold), -grip, grip));
}

}  // namespace kv
