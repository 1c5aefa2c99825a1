#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/layers.h"

namespace kv {

class Collider;

/// Where a ray met a collider. The layer and the tag are those of `collider->Owner()`.
struct RaycastHit {
  Vec3 point;
  Vec3 normal;         ///< Faces the ray.
  float distance = 0;  ///< m from the ray's origin
  Ref<Collider> collider;
};

/// Questions about the colliders of the scene. Without a `PhysicsSystem` nothing is ever hit.
class Physics {
 public:
  static constexpr Vec3 kGravity{0, -9.81f, 0};  ///< m/s²
  /// Every layer but "NoRaycast".
  static constexpr LayerMask kDefaultLayers{~(1u << 2)};

  /// The nearest hit. A ray that starts inside a box, a sphere or a capsule leaves it unnoticed.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                           LayerMask layers = kDefaultLayers, bool hitTriggers = false);
};

}  // namespace kv
