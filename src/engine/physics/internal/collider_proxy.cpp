/*
 * Keeps a collider's pose and scene bounds together, taking the pose from its carrier or its
 * object.
 */
#include "engine/physics/internal/collider_proxy.h"

#include "engine/physics/internal/body_state.h"

namespace kv {

void ColliderProxy::SetPose(const btTransform& pose) {
  object.setWorldTransform(pose);
  shape->Bullet().getAabb(pose, low, high);
}

void ColliderProxy::Follow() {
  if (carrier) SetPose(carrier->Pose() * local);
}

btTransform ColliderProxy::ObjectPose() const {
  btTransform pose = ToBullet(collider->Owner()->Position(), collider->Owner()->Rotation());
  // The offset turns with the object before it shifts the origin.
  pose.setOrigin(pose * ToBullet(shape->Offset()));
  return pose;
}

}  // namespace kv
