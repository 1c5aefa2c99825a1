#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace kv {

class Collider;

/// One point at which a moving body touches something, from that body's side.
struct Contact {
  Ref<Collider> own;
  Ref<Collider> other;
  Vec3 point;
  Vec3 normal;            ///< Out of the other collider.
  Vec3 relativeVelocity;  ///< Of the other, before the impact: along the normal it is the closing speed.
};

/// For a component beside a dynamic `RigidBody`: hears of every contact point in every step that it lasts.
class CollisionListener {
 public:
  virtual void OnContact(const Contact& contact) = 0;

 protected:
  ~CollisionListener() = default;
};

/// For a component beside a trigger, beside a collider that enters one, or beside that collider's `RigidBody`.
/// A trigger notices the solid boxes, spheres and capsules of rigid bodies, kinematic ones too, each on its own.
/// A collider that is switched off or destroyed inside it leaves without a call.
class TriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// In every step after the one of entering.
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  ~TriggerListener() = default;
};

}  // namespace kv
