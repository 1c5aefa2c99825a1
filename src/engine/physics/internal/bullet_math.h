#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/math.h"

namespace kv {

// Bullet works in our left-handed axes as it is, and in double precision, which a sea 200 km wide needs.
static_assert(std::is_same_v<btScalar, double>);

inline btVector3 ToBullet(Vec3 vector) { return {vector.x, vector.y, vector.z}; }
inline btQuaternion ToBullet(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
inline btTransform ToBullet(Vec3 position, Quat rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& vector) { return Vec3(vector.x(), vector.y(), vector.z()); }
inline Quat FromBullet(const btQuaternion& rotation) {
  return {static_cast<float>(rotation.w()), FromBullet(btVector3(rotation.x(), rotation.y(), rotation.z()))};
}

}  // namespace kv
