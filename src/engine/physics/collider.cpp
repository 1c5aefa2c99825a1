/*
 * Registers enabled colliders with the current physics world and turns each kind's fields into a
 * shape and bounds. `proxy_` is the only sign of being registered: enabling fills it, disabling
 * clears it, and the pose and rebuild hooks do nothing without it. Shapes have the object's scale
 * baked in, while local bounds ignore it and meet the object's matrix in `WorldBounds`.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/assets/mesh_data.h"
#include "engine/physics/heightfield_data.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace kv {

Collider::Collider() = default;

// The derived part is already gone here, so removal can't lean on its overrides. After an earlier
// `OnDisable` this does nothing.
Collider::~Collider() { Collider::OnDisable(); }

RigidBody* Collider::Body() const { return Owner()->GetInParent<RigidBody>(); }

Bounds Collider::WorldBounds() const { return LocalBounds().Transformed(Owner()->Matrix()); }

void Collider::Rebuild() {
  // Without this check `OnEnable` would put a disabled collider into the world.
  if (!proxy_) return;
  OnDisable();
  OnEnable();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) proxy_ = world->Add(*this);
}

void Collider::OnDisable() {
  if (proxy_) PhysicsWorld::Current()->Remove(*proxy_);
  proxy_.reset();
}

void Collider::OnPoseChanged() {
  // A carried collider gets its pose from its body, so its own object's moves don't count.
  if (proxy_ && !proxy_->carrier) PhysicsWorld::Current()->MarkStale(*proxy_);
}

void BoxCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  KV_FIELDS(center, size);
}

std::unique_ptr<Shape> BoxCollider::MakeShape(Vec3 scale) const {
  // A mirroring scale moves the centre but mustn't make the size negative: scale x -2 takes centre
  // 1 to -2 and size 1 to 2.
  return MakeBoxShape(center * scale, glm::abs(size * scale));
}

void SphereCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  KV_FIELDS(center, radius);
}

std::unique_ptr<Shape> SphereCollider::MakeShape(Vec3 scale) const {
  const Vec3 size = glm::abs(scale);
  // A sphere can't stretch, so the largest axis decides: radius 0.5 at scale (1, -3, 2) becomes
  // 1.5.
  return MakeSphereShape(center * scale, radius * std::max({size.x, size.y, size.z}));
}

void CapsuleCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  KV_FIELDS(center, radius, height, axis);
}

void CapsuleCollider::OnLoaded(Loader& loader) {
  // `axis` indexes vectors below, so a bad value is replaced by y once it is reported.
  if (axis >= 0 && axis <= 2) return;
  loader.Fail("axis must be 0, 1 or 2");
  axis = 1;
}

std::unique_ptr<Shape> CapsuleCollider::MakeShape(Vec3 scale) const {
  const Vec3 size = glm::abs(scale);
  // The two axes across the capsule; for axis 1 they are 2 and 0.
  const float girth = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
  return MakeCapsuleShape(center * scale, radius * girth, height * size[axis], axis);
}

Bounds CapsuleCollider::LocalBounds() const {
  Vec3 half(radius);
  // Never shorter than a sphere: radius 0.5 and height 0.6 give 0.5, not 0.3.
  half[axis] = std::max(radius, height / 2);
  return {center - half, center + half};
}

void MeshCollider::Describe(Fields& fields) { KV_REQUIRED(mesh); }

std::unique_ptr<Shape> MeshCollider::MakeShape(Vec3 scale) const {
  return mesh && mesh->TriangleCount() > 0 ? MakeMeshShape(*mesh, scale) : nullptr;
}

Bounds MeshCollider::LocalBounds() const { return mesh ? mesh->ComputeBounds() : Bounds(); }

void HeightfieldCollider::Describe(Fields& fields) {
  KV_REQUIRED(heightfield);
  KV_FIELDS(surface);
}

std::unique_ptr<Shape> HeightfieldCollider::MakeShape(Vec3 scale) const {
  return heightfield ? MakeHeightfieldShape(heightfield, surface, glm::abs(scale)) : nullptr;
}

Bounds HeightfieldCollider::LocalBounds() const { return heightfield ? heightfield->ComputeBounds() : Bounds(); }

}  // namespace kv
