#pragma once

#include "missions/module.h"

namespace kv {

class VTWayPointFollow;

/// Sends a vehicle along a path and ends when it arrives. While escorting, the player must stay near it.
class EscortingModule : public Module, public MovingObjective {
 public:
  EscortingModule() : Module("Escorting") {}

  Ref<VTWayPointFollow> target;
  Ref<Object> pathParent;
  int pathResolution = 4;
  float maxDistanceFromTarget = 0;  ///< m
  float maxTime = 0;                ///< s allowed beyond that
  /// Without it the vehicle is only shown, and vanishes at the end.
  bool escorting = true;
  float counter = 0;  ///< s

  void ModuleAwake() override;
  void Initialize() override;
  void Stop() override;
  Object* Objective() const override;

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnUpdate() override;

 private:
  void OnTargetPathEnded();
};

}  // namespace kv
