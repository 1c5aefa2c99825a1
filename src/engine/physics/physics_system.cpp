/*
 * Connects the engine to the physics world: it registers the component and asset types, steps the
 * world at the fixed rate, shows the bodies between steps and answers raycasts. `Raycast` is
 * static and finds the world through `PhysicsWorld::Current`, which the system's own world sets
 * while it lives.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/heightfield_data.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace kv {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {
  RegisterComponents<RigidBody, Collider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
                     HeightfieldCollider, WheelCollider>();
  RegisterAsset<HeightfieldData>({".height"}, [](const AssetFile& file) {
    return std::make_shared<HeightfieldData>(HeightfieldData::Decode(file.bytes));
  });
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep() { world_->Step(); }

void PhysicsSystem::BeforeUpdate() { world_->ShowBodies(Clamp01(Time::StepFraction())); }

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layers,
                                           bool hitTriggers) {
  // The default distance is infinite, and an infinite span would turn its zero components into
  // NaN.
  constexpr float kFarthest = 1e7f;  // m
  PhysicsWorld* world = PhysicsWorld::Current();
  const Vec3 along = Normalized(direction);
  // Written as a negation so that a NaN distance is turned away as well.
  if (!world || !IsFinite(origin) || LengthSquared(along) == 0 || !(maxDistance > 0)) return std::nullopt;
  // Lets the ray see scene changes made since the last step.
  world->Refresh();
  const btVector3 from = ToBullet(origin);
  const btVector3 span = ToBullet(along) * std::min(maxDistance, kFarthest);
  const WorldHit hit = world->CastRay(from, from + span, {layers, hitTriggers, nullptr});
  if (!hit.proxy) return std::nullopt;
  // The fraction is of the shortened span: 0.2 of 50 m is a hit at 10 m.
  return RaycastHit{FromBullet(from + span * hit.fraction), FromBullet(hit.normal),
                    static_cast<float>(span.length() * hit.fraction), hit.proxy->collider};
}

}  // namespace kv
