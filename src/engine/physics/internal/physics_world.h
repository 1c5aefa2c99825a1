#pragma once

#include "engine/physics/internal/body_state.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/internal/contact_solver.h"
#include "engine/physics/internal/trigger_tracker.h"
#include "engine/physics/internal/wheel_solver.h"

namespace kv {

/// What a ray may hit.
struct RayFilter {
  LayerMask layers;
  bool triggers = false;
  const BodyState* except = nullptr;
};

struct WorldHit : SegmentHit {
  const ColliderProxy* proxy = nullptr;  ///< Null for a miss.
};

/// Every enabled body and collider. Changes to the scene are only noted; `Refresh` catches up with them.
class PhysicsWorld {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  /// Null when there is none.
  static PhysicsWorld* Current();

  std::unique_ptr<ColliderProxy> Add(Collider& collider);
  void Remove(ColliderProxy& proxy);
  void MarkStale(ColliderProxy& proxy);
  void Add(BodyState& state);
  void Remove(BodyState& state);
  /// The body gained or lost a wheel.
  void Refit(const RigidBody& body);
  void Refresh();

  /// Puts the body's object at its true pose, for the game code that computes its forces.
  void BeginStep(BodyState& state);
  void Step();
  void ShowBodies(float fraction);
  WorldHit CastRay(const btVector3& from, const btVector3& to, const RayFilter& filter);

 private:
  BodyState* StateOf(const RigidBody* body) const;
  void SetDynamic(BodyState& state, bool dynamic);
  void DetachCollidersBelow(const BodyState& state);
  void Detach(ColliderProxy& proxy);
  void Place(ColliderProxy& proxy);
  void Disassemble(BodyState& state);
  bool IsNearSomething(const BodyState& state) const;
  void UndoTunnelling(BodyState& state);

  ContactSolver contacts_;
  WheelSolver wheels_;
  TriggerTracker triggers_;
  std::vector<ColliderProxy*> proxies_;
  std::vector<ColliderProxy*> stale_;
  std::vector<BodyState*> bodies_;
};

}  // namespace kv
