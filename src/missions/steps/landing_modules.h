#pragma once

#include "engine/physics/contact.h"
#include "missions/module.h"

namespace kv {

class VTVehicleLanding;
class VTWayPointFollow;

/// Be in the step's trigger, parked if need be, until `counter` passes `time`. Each collider of the aircraft adds to it
/// in each physics step: the step's seconds when parking is required, and else 1.
class LandingModule : public Module, public TriggerListener {
 public:
  LandingModule() : Module("Landing") {}

  bool requireParked = false;
  float time = 0;
  bool ShowWayPoint = true;
  float counter = 0;

  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override { KV_FIELDS(requireParked, time, ShowWayPoint); }
  void OnLoaded(Loader& loader) override;
  void OnTriggerStay(Collider& other) override;
};

/// Land on a vehicle that drives along a path. The vehicle's `VTVehicleLanding` completes the step.
class LandingOnVehicleModule : public Module, public MovingObjective {
 public:
  LandingOnVehicleModule() : Module("Landing On Vehicle") {}

  Asset<Template> vehiclePrefab;
  Ref<Object> pathParent;
  int pathResolution = 0;
  float pathPointDistance = 20;  ///< m
  float time = 0;                ///< s
  bool loopPath = false;
  /// Drops the path's points onto the ground.
  bool raycastPoints = false;
  Ref<Object> vehicleTransform;
  Ref<VTWayPointFollow> waypointFollow;
  std::vector<Vec3> pathPoints;
  Ref<VTVehicleLanding> vtVehicleLanding;

  Object* Objective() const override;
  void ModuleAwake() override;
  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
};

}  // namespace kv
