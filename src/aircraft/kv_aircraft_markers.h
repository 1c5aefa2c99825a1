#pragma once

#include "engine/scene/component.h"

namespace kv {

class RigidBody;

/// Marks an aircraft's centre of mass.
class KVCenterOfGravity : public Component {
 public:
  Ref<Object> myTransform;

  void Initialize(RigidBody* airplaneRigidbody) const;

  void Describe(Fields& fields) override { KV_REQUIRED(myTransform); }
};

/// A loading station. It is a note in the template; the flight model takes only the total mass.
struct KVWeight {
  float maxWeightInKG = 0;
  float currentWeightInKG = 0;

  void Describe(Fields& fields) { KV_FIELDS(maxWeightInKG, currentWeightInKG); }
};

/// Marks a wing panel as the mirror image of another.
class KVMirrorWing : public Component {};

/// A base for components that want one call when they first become active, unless they were started before.
class KVAircraftDependency : public Component {
 public:
  bool isStarted = false;

  virtual void aircraftOnScene() = 0;
  void confirmStarted() { isStarted = true; }

  void OnStart() override {
    if (!isStarted) aircraftOnScene();
  }
};

}  // namespace kv
