/*
 * Finds which convex colliders with a body overlap which convex triggers, and tells the listeners
 * on both sides. Each step compares the new list of overlaps with the last one: a pair that is
 * gone means exit, a new one enter, and one in both stay. All overlaps are found before the first
 * listener runs, and the lists hold `Ref`s rather than proxies, because a listener may remove
 * colliders.
 */
#include "engine/physics/internal/trigger_tracker.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/contact.h"
#include "engine/physics/internal/body_state.h"

namespace kv {
namespace {

using Callback = void (TriggerListener::*)(Collider&);

// `Overlaps` casts both shapes to `btConvexShape`, so every proxy must pass this test first.
bool IsConvex(const ColliderProxy& proxy) { return proxy.shape && proxy.shape->Bullet().isConvex(); }

// The cheap test of bounds comes first. The pair detector then gives the distance between the
// shapes, negative when they penetrate, so mere touching counts as an overlap.
bool Overlaps(const ColliderProxy& first, const ColliderProxy& second) {
  if (!TestAabbAgainstAabb2(first.low, first.high, second.low, second.high)) return false;
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector detector(static_cast<btConvexShape*>(&first.shape->Bullet()),
                             static_cast<btConvexShape*>(&second.shape->Bullet()), &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = first.Pose();
  input.m_transformB = second.Pose();
  btPointCollector nearest;
  detector.getClosestPoints(input, nearest, nullptr);
  // No result means that they overlap so evenly that no direction leads out.
  return !nearest.m_hasResult || nearest.m_distance <= 0;
}

bool IsOn(const Ref<Collider>& collider) { return collider && collider->IsActiveAndEnabled(); }

// Tells the listeners on the object of `own`, then those on its body's object, about `other`. If
// either collider is gone or disabled nothing is sent, so disabling a collider inside a trigger
// brings no exit call.
void Tell(Ref<Collider> own, Ref<Collider> other, Callback callback) {
  if (!IsOn(own) || !IsOn(other)) return;
  const auto call = [&](TriggerListener& listener) {
    // Checked before each call, since an earlier listener may have destroyed the collider.
    if (other) (listener.*callback)(*other);
  };
  const Ref<Object> object = own->Owner();
  const RigidBody* body = own->Body();
  // Left null when the body sits on the collider's own object, whose listeners would otherwise be
  // told twice.
  const Ref<Object> bodyObject = body && body->Owner() != object ? body->Owner() : nullptr;
  TellListeners<TriggerListener>(object, call);
  TellListeners<TriggerListener>(bodyObject, call);
}

}  // namespace

void TriggerTracker::Step(const std::vector<ColliderProxy*>& proxies) {
  before_.swap(now_);
  FindOverlaps(proxies);
  const auto tell = [](const Overlap& overlap, Callback callback) {
    Tell(overlap.trigger, overlap.visitor, callback);
    Tell(overlap.visitor, overlap.trigger, callback);
  };
  // Exits are told before enters and stays.
  for (const Overlap& overlap : before_) {
    if (std::ranges::find(now_, overlap) == now_.end()) tell(overlap, &TriggerListener::OnTriggerExit);
  }
  for (const Overlap& overlap : now_) {
    const bool entered = std::ranges::find(before_, overlap) == before_.end();
    tell(overlap, entered ? &TriggerListener::OnTriggerEnter : &TriggerListener::OnTriggerStay);
  }
}

void TriggerTracker::FindOverlaps(const std::vector<ColliderProxy*>& proxies) {
  now_.clear();
  // `now_` is already empty here, so overlaps of the last step still get their exit.
  if (std::ranges::none_of(proxies, &ColliderProxy::trigger)) return;
  visitors_.clear();
  for (ColliderProxy* proxy : proxies) {
    // Runs for triggers too, because the second loop reads their bounds and poses.
    proxy->Follow();
    if (proxy->body && !proxy->trigger && IsConvex(*proxy)) visitors_.push_back(proxy);
  }
  for (const ColliderProxy* trigger : proxies) {
    if (!trigger->trigger || !IsConvex(*trigger)) continue;
    for (const ColliderProxy* visitor : visitors_) {
      // A body's own colliders don't set off its triggers. A trigger without a body has null here,
      // which differs from each visitor's body.
      if (visitor->body != trigger->body && Overlaps(*trigger, *visitor))
        now_.push_back({trigger->collider, visitor->collider});
    }
  }
}

}  // namespace kv
