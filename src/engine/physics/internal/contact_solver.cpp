/*
 * Runs Bullet's world one fixed step at a time and passes the contacts on to game code. While
 * `Step` runs, Bullet calls `OnContactAdded`, which corrects the normals at triangles and queues a
 * contact for each dynamic side. Listeners hear of them only in `Report`, outside Bullet's step.
 * The callback is a static function and finds its solver through `current`.
 */
#include "engine/physics/internal/contact_solver.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "engine/physics/internal/body_state.h"
#include "engine/physics/internal/trigger_tracker.h"

namespace kv {
namespace {

ContactSolver* current = nullptr;

// Bullet allocates these pools up front. They don't limit the contacts, since it turns to the heap
// when one is full.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

bool IsTriangle(const btCollisionObjectWrapper& side) {
  return side.getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
}

/// A triangle is made up for the occasion; its mesh is what knows the collider.
const ColliderProxy& ProxyOf(const btCollisionObjectWrapper& side) {
  // For a part of a compound body this is the child shape, so the contact names the exact collider
  // and not just the body.
  const btCollisionShape* shape =
      IsTriangle(side) ? side.getCollisionObject()->getCollisionShape() : side.getCollisionShape();
  return *static_cast<const ColliderProxy*>(shape->getUserPointer());
}

/// On the side of the shape that touches it. Bullet's own normal can point along the ground at the edge between two
/// triangles, which would stop a sliding body dead.
btVector3 FaceNormal(const btCollisionObjectWrapper& triangle, const btCollisionObjectWrapper& toucher) {
  const auto& shape = static_cast<const btTriangleShape&>(*triangle.getCollisionShape());
  btVector3 normal;
  shape.calcNormal(normal);
  const btVector3 center = triangle.getWorldTransform().invXform(toucher.getWorldTransform().getOrigin());
  // The winding decides which way `calcNormal` points, so it is flipped towards the toucher's
  // centre: one that is 1 m below a flat triangle with normal (0, 1, 0) gets (0, -1, 0).
  return triangle.getWorldTransform().getBasis() * (normal.dot(center - shape.m_vertices1[0]) < 0 ? -normal : normal);
}

btVector3 VelocityAt(const ColliderProxy& proxy, const btVector3& point) {
  return proxy.body ? proxy.body->VelocityAt(point) : btVector3(0, 0, 0);
}

}  // namespace

ContactSolver::ContactSolver()
    : configuration_(SmallPools()),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  current = this;
  gContactAddedCallback = &OnContactAdded;
  dispatcher_.setDispatcherFlags(btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
  world_.setGravity({0, 0, 0});
  // Bullet then refreshes the bounds of active objects only; one that sleeps keeps its old box
  // until someone updates it.
  world_.setForceUpdateAllAabbs(false);
  contacts_.reserve(256);
}

ContactSolver::~ContactSolver() { current = nullptr; }

// With 0 substeps Bullet takes the whole time as a single step and neither saves up time nor
// interpolates.
void ContactSolver::Step() { world_.stepSimulation(Time::kFixedStep, 0); }

void ContactSolver::Report() {
  for (const Contact& contact : contacts_) {
    const RigidBody* body = contact.own ? contact.own->Body() : nullptr;
    if (!body) continue;
    TellListeners<CollisionListener>(body->Owner(), [&contact](CollisionListener& listener) {
      // Checked for each listener, because an earlier one may have destroyed either collider.
      if (contact.own && contact.other) listener.OnContact(contact);
    });
  }
  contacts_.clear();
}

bool ContactSolver::OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* first, int /*firstPart*/,
                                   int /*firstIndex*/, const btCollisionObjectWrapper* second, int /*secondPart*/,
                                   int /*secondIndex*/) {
  if (IsTriangle(*second)) point.m_normalWorldOnB = FaceNormal(*second, *first);
  // Bullet's normal points from the second object to the first, so the face normal towards the
  // second is negated.
  if (IsTriangle(*first)) point.m_normalWorldOnB = -FaceNormal(*first, *second);

  const ColliderProxy& one = ProxyOf(*first);
  const ColliderProxy& two = ProxyOf(*second);
  const btVector3& place = point.getPositionWorldOnB();
  const Vec3 normal = FromBullet(point.m_normalWorldOnB);
  // Contacts are found before they are resolved, so this is still the approach: a body falling at
  // 5 m/s onto resting ground gets (0, 5, 0).
  const Vec3 velocity = FromBullet(VelocityAt(two, place) - VelocityAt(one, place));
  if (one.carrier) current->contacts_.push_back({one.collider, two.collider, FromBullet(place), normal, velocity});
  // Two dynamic bodies yield two mirrored contacts, one for the listeners of each.
  if (two.carrier) current->contacts_.push_back({two.collider, one.collider, FromBullet(place), -normal, -velocity});
  return true;
}

}  // namespace kv
