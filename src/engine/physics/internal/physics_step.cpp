#include <LinearMath/btTransformUtil.h>

#include <algorithm>

#include "engine/physics/internal/physics_world.h"

namespace kv {
namespace {

constexpr double kStep = Time::kFixedStep;

void Drift(BodyState& state) {
  btTransform next;
  btTransformUtil::integrateTransform(state.Pose(), state.body.getLinearVelocity(), state.body.getAngularVelocity(),
                                      kStep, next);
  state.body.setWorldTransform(next);
}

/// Half of the shape's thinnest dimension.
double Thickness(Shape& shape) {
  btVector3 low;
  btVector3 high;
  shape.Bullet().getAabb(btTransform::getIdentity(), low, high);
  return high[high.minAxis()];
}

}  // namespace

void PhysicsWorld::BeginStep(BodyState& state) {
  Refresh();
  if (!state.dynamic) return;
  state.previous = state.Pose();
  state.Show(1);
}

void PhysicsWorld::Step() {
  Refresh();
  for (BodyState* state : bodies_) {
    if (state->dynamic) {
      state->Accelerate();
    } else {
      state->MeasureCarrySpeed();
    }
  }

  // In the open air, which is most of a flight, there is nothing for Bullet to find.
  bool crowded = false;
  for (BodyState* state : bodies_) {
    if (state->dynamic && IsNearSomething(*state)) {
      crowded = true;
      wheels_.Solve(*state, *this);
    } else {
      WheelSolver::LiftAll(*state);
    }
  }
  if (crowded) contacts_.Step();
  for (BodyState* state : bodies_) {
    if (!state->dynamic) continue;
    if (crowded && state->body.isInWorld()) {
      UndoTunnelling(*state);
    } else {
      Drift(*state);
    }
  }

  contacts_.Report();
  Refresh();
  triggers_.Step(proxies_);
}

void PhysicsWorld::ShowBodies(float fraction) {
  Refresh();
  for (BodyState* state : bodies_) {
    if (state->dynamic) state->Show(fraction);
  }
}

bool PhysicsWorld::IsNearSomething(const BodyState& state) const {
  const double radius = state.reach + state.body.getLinearVelocity().length() * kStep + 0.1;
  const btVector3 half(radius, radius, radius);
  const btVector3& center = state.Pose().getOrigin();
  return std::ranges::any_of(proxies_, [&](ColliderProxy* proxy) {
    if (proxy->body == &state || proxy->trigger || !proxy->shape) return false;
    proxy->Follow();
    if (!TestAabbAgainstAabb2(center - half, center + half, proxy->low, proxy->high)) return false;
    const btVector3 local = proxy->Pose().invXform(center);
    return proxy->shape->MayTouch(local - half, local + half);
  });
}

/// Bullet looks for contacts only where a body is, and a fast one can pass a surface between two looks. When the middle
/// of a part crossed one, the body goes back to where that part was half in, and the next step finds the contact.
void PhysicsWorld::UndoTunnelling(BodyState& state) {
  const btTransform& start = state.previous;
  const btTransform end = state.Pose();
  WorldHit first;
  double clearance = 0;
  for (const ColliderProxy* part : state.parts) {
    const btVector3 from = start * part->local.getOrigin();
    const btVector3 to = end * part->local.getOrigin();
    if (part->trigger || from.distance2(to) < 1e-6) continue;
    const WorldHit hit = CastRay(from, to, {LayerMask::All(), false, &state});
    if (!hit.proxy || hit.fraction >= first.fraction) continue;
    first = hit;
    clearance = Thickness(*part->shape) / 2;
  }
  if (!first.proxy) return;
  state.body.setWorldTransform(
      btTransform(start.getRotation().slerp(end.getRotation(), first.fraction),
                  start.getOrigin().lerp(end.getOrigin(), first.fraction) + first.normal * clearance));
}

}  // namespace kv
