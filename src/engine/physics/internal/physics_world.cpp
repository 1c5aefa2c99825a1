// Keeps the physics world in step with the scene. The simulation itself is in physics_step.cpp.

#include "engine/physics/internal/physics_world.h"

#include <algorithm>

namespace kv {
namespace {

// Set by the constructor and cleared by the destructor, so only one world may live at a time.
PhysicsWorld* current = nullptr;

// The tolerance grows with `a`, so rounding in a scale doesn't rebuild a shape. For (1, 1, 1) it
// is about 1.7e-5.
bool IsSameScale(Vec3 a, Vec3 b) { return Distance(a, b) <= 1e-5f * Length(a); }

}  // namespace

PhysicsWorld::PhysicsWorld() { current = this; }

PhysicsWorld::~PhysicsWorld() { current = nullptr; }

PhysicsWorld* PhysicsWorld::Current() { return current; }

// The caller owns the proxy and the world keeps only its address, so `Remove` must run before the
// proxy dies. The shape is made later, by `Place` in the next `Refresh`.
std::unique_ptr<ColliderProxy> PhysicsWorld::Add(Collider& collider) {
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->trigger = collider.isTrigger;
  proxy->object.setFriction(1);
  proxies_.push_back(proxy.get());
  // The `stale` flag keeps a proxy from being listed twice, so with this room `MarkStale` needn't
  // allocate.
  stale_.reserve(proxies_.capacity());
  MarkStale(*proxy);
  return proxy;
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
  Detach(proxy);
  std::erase(proxies_, &proxy);
  std::erase(stale_, &proxy);
}

void PhysicsWorld::MarkStale(ColliderProxy& proxy) {
  if (!proxy.stale) stale_.push_back(&proxy);
  proxy.stale = true;
}

void PhysicsWorld::Add(BodyState& state) {
  state.listed = true;
  bodies_.push_back(&state);
  DetachCollidersBelow(state);
}

// `SetDynamic` does nothing for a body that is already kinematic, hence the second detaching. The
// colliders are placed again in the next `Refresh`, when `StateOf` no longer finds this body.
void PhysicsWorld::Remove(BodyState& state) {
  SetDynamic(state, false);
  DetachCollidersBelow(state);
  std::erase(bodies_, &state);
  state.listed = false;
}

void PhysicsWorld::Refit(const RigidBody& body) {
  if (BodyState* state = StateOf(&body)) Disassemble(*state);
}

// The order matters. A change of mode marks colliders stale, placing them adds parts to bodies and
// takes those bodies apart, and only then can a body be assembled from its full set of parts.
void PhysicsWorld::Refresh() {
  for (BodyState* state : bodies_) {
    SetDynamic(*state, !state->owner.isKinematic);
    if (state->dynamic) state->FollowObject();
  }
  for (ColliderProxy* proxy : stale_) Place(*proxy);
  stale_.clear();
  for (BodyState* state : bodies_) {
    if (!state->dynamic || (!state->needsAssembly && state->assembledCenter == state->owner.centerOfMass)) continue;
    Disassemble(*state);
    state->Assemble();
    // A body without child shapes stays out of Bullet's world, and `Step` moves it by `Drift`
    // instead.
    if (state->shape.getNumChildShapes() > 0) contacts_.World().addRigidBody(&state->body);
  }
}

// One `hit` passes through all candidates and each `Cast` accepts only something nearer, so the
// order of the proxies doesn't decide which surface is nearest.
WorldHit PhysicsWorld::CastRay(const btVector3& from, const btVector3& to, const RayFilter& filter) {
  WorldHit hit;
  btVector3 low = from;
  btVector3 high = from;
  low.setMin(to);
  high.setMax(to);
  for (ColliderProxy* proxy : proxies_) {
    // A carried collider skips this test, because the stored bounds are read before `Follow`.
    if (!proxy->carrier && !TestAabbAgainstAabb2(low, high, proxy->low, proxy->high)) continue;
    if (!proxy->shape || (proxy->trigger && !filter.triggers) || (filter.except && proxy->body == filter.except))
      continue;
    if (!filter.layers.Has(proxy->collider->Owner()->Layer())) continue;
    proxy->Follow();
    const btTransform& pose = proxy->Pose();
    // The fraction is the same in the shape's frame and in the world's; only the normal has to be
    // turned back.
    if (!proxy->shape->Cast(pose.invXform(from), pose.invXform(to), hit)) continue;
    hit.normal = pose.getBasis() * hit.normal;
    hit.proxy = proxy;
  }
  return hit;
}

BodyState* PhysicsWorld::StateOf(const RigidBody* body) const {
  const auto found = std::ranges::find(bodies_, body, [](const BodyState* state) { return &state->owner; });
  return found == bodies_.end() ? nullptr : *found;
}

void PhysicsWorld::SetDynamic(BodyState& state, bool dynamic) {
  if (state.dynamic == dynamic) return;
  // This has to come before `Disassemble`, which empties the list of wheels.
  WheelSolver::LiftAll(state);
  Disassemble(state);
  DetachCollidersBelow(state);
  state.dynamic = dynamic;
  if (dynamic) state.TakeObjectPose();
}

void PhysicsWorld::DetachCollidersBelow(const BodyState& state) {
  for (ColliderProxy* proxy : proxies_) {
    // The first test finds colliders already tied to the body, even if they have left its
    // hierarchy. The second finds those that a newly added body should take over.
    if (proxy->body != &state && !proxy->collider->Owner()->IsWithin(state.owner.Owner())) continue;
    Detach(*proxy);
    MarkStale(*proxy);
  }
}

// Unhooks the collider from its body and from Bullet but keeps its shape, so `Place` can use that
// again if the scale is unchanged.
void PhysicsWorld::Detach(ColliderProxy& proxy) {
  if (proxy.carrier) {
    Disassemble(*proxy.carrier);
    std::erase(proxy.carrier->parts, &proxy);
  }
  if (proxy.object.getBroadphaseHandle()) contacts_.World().removeCollisionObject(&proxy.object);
  proxy.body = nullptr;
  proxy.carrier = nullptr;
}

void PhysicsWorld::Place(ColliderProxy& proxy) {
  proxy.stale = false;
  const Vec3 scale = proxy.collider->Owner()->Scale();
  // The old shape is freed by the assignment below, so `Detach` must first remove it from Bullet
  // and from the carrier's compound.
  if (!proxy.shape || !IsSameScale(scale, proxy.scale)) {
    Detach(proxy);
    proxy.scale = scale;
    proxy.shape = proxy.collider->MakeShape(scale);
    if (!proxy.shape) return;
    proxy.shape->Bullet().setUserPointer(&proxy);
    proxy.object.setCollisionShape(&proxy.shape->Bullet());
  }
  proxy.SetPose(proxy.ObjectPose());
  // An object that already stands in Bullet's world only needs new bounds; its body link stays as
  // it was.
  if (proxy.object.getBroadphaseHandle()) return contacts_.World().updateSingleAabb(&proxy.object);

  proxy.body = StateOf(proxy.collider->Body());
  // Only a convex shape can become part of a dynamic body. Any other solid collider gets a
  // collision object of its own, and a trigger that isn't carried stays out of Bullet's world.
  if (proxy.body && proxy.body->dynamic && proxy.shape->Bullet().isConvex()) {
    proxy.carrier = proxy.body;
    proxy.carrier->parts.push_back(&proxy);
    Disassemble(*proxy.carrier);
  } else if (!proxy.trigger) {
    // The filter mask leaves out the static group, so standing colliders are never paired with one
    // another.
    proxy.object.setActivationState(ISLAND_SLEEPING);
    contacts_.World().addCollisionObject(&proxy.object, btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
}

/// Bullet must let go of a body's shapes before one of them is freed.
void PhysicsWorld::Disassemble(BodyState& state) {
  if (state.body.isInWorld()) contacts_.World().removeRigidBody(&state.body);
  while (state.shape.getNumChildShapes() > 0) state.shape.removeChildShapeByIndex(state.shape.getNumChildShapes() - 1);
  // The parts stay listed, and the flag makes the next `Refresh` call `Assemble` for a dynamic
  // body.
  state.wheels.clear();
  state.needsAssembly = true;
}

}  // namespace kv
