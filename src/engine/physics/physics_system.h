#pragma once

#include "engine/scene/engine.h"

namespace kv {

class PhysicsWorld;

/// Steps the rigid bodies and reports their contacts and triggers.
class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void FixedStep() override;
  void BeforeUpdate() override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace kv
