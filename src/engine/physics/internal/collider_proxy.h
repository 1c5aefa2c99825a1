#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/collider.h"
#include "engine/physics/internal/shape.h"

namespace kv {

struct BodyState;

/// An enabled collider as the physics world sees it.
struct ColliderProxy {
  btVector3 low;  ///< Bounds in scene space; of a carried collider, only after `Follow`.
  btVector3 high;
  Collider* collider = nullptr;
  std::unique_ptr<Shape> shape;
  BodyState* body = nullptr;     ///< The rigid body above it, kinematic or not.
  BodyState* carrier = nullptr;  ///< The same, while it is dynamic.
  bool trigger = false;
  bool stale = false;
  Vec3 scale;
  btTransform local;  ///< From the carrier's centre of mass.
  /// Holds the pose in scene space. It stands in Bullet's world unless the collider is carried or a trigger.
  btCollisionObject object;

  const btTransform& Pose() const { return object.getWorldTransform(); }
  void SetPose(const btTransform& pose);
  /// Takes a carried collider to where its body is now.
  void Follow();
  /// Where the collider's object says that the shape is.
  btTransform ObjectPose() const;
};

}  // namespace kv
