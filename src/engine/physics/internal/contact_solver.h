#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/contact.h"

namespace kv {

/// Bullet's world: it finds contacts, resolves them and moves the bodies. There is one at a time.
class ContactSolver {
 public:
  ContactSolver();
  ContactSolver(const ContactSolver&) = delete;
  ContactSolver& operator=(const ContactSolver&) = delete;
  ~ContactSolver();

  btDiscreteDynamicsWorld& World() { return world_; }
  void Step();
  /// Tells the listeners of the contacts that the last step found, and forgets them.
  void Report();

 private:
  static bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart,
                             int firstIndex, const btCollisionObjectWrapper* second, int secondPart, int secondIndex);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<Contact> contacts_;
};

}  // namespace kv
