/*
 * Runs two kinds of landing step, both of which show the objective marker while they are active.
 * The plain one counts while the player's aircraft touches its trigger and completes itself. The
 * vehicle one creates its vehicle and path in ModuleAwake, when the mission starts, and Initialize
 * later hands the follower its time.
 */
#include "missions/steps/landing_modules.h"

#include "aircraft/kv_aircraft.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "missions/mission.h"
#include "missions/mission_support.h"
#include "missions/vehicles/catmul.h"
#include "missions/vehicles/vt_vehicle_landing.h"
#include "missions/vehicles/vt_way_point_follow.h"

namespace kv {

void LandingModule::OnLoaded(Loader& loader) {
  // Without a collider on the same object OnTriggerStay would not be called and the step could not
  // complete.
  if (!Get<Collider>()) loader.Fail("a landing needs a trigger beside it");
}

void LandingModule::Initialize() {
  Module::Initialize();
  Mission::Instance->ToggleShowWaypointTarget(ShowWayPoint);
  LogInfo("Land at the destination...");
}

void LandingModule::Stop() {
  Module::Stop();
  Mission::Instance->ToggleShowWaypointTarget(false);
}

void LandingModule::OnTriggerStay(Collider& other) {
  constexpr float kParkedSpeed = 5;  ///< km/h
  if (!initialized || !BelongsToPlayer(other)) return;
  if (requireParked) {
    const KVInstrumentsManager& instruments = *Aircraft().instrumentsManager;
    // Lifting off or reaching 5 km/h sets the count back to 0, so the aircraft must stay parked
    // without a break.
    counter = instruments.IsOnGround() && instruments.GetAirspeedKMH() < kParkedSpeed ? counter + Time::Delta() : 0;
  } else {
    ++counter;
  }
  // When parking is not required and time is 0, the first contact makes the counter 1 and
  // completes the step.
  if (counter > time) Complete();
}

void LandingOnVehicleModule::Describe(Fields& fields) {
  KV_REQUIRED(vehiclePrefab, pathParent);
  KV_FIELDS(pathResolution, pathPointDistance, time, loopPath, raycastPoints);
}

void LandingOnVehicleModule::OnLoaded(Loader& loader) {
  Catmul::CheckPath(pathParent, pathPointDistance, pathResolution, loader);
}

// Null until ModuleAwake has found a landing part on the vehicle.
Object* LandingOnVehicleModule::Objective() const { return vtVehicleLanding ? vtVehicleLanding->Owner() : nullptr; }

void LandingOnVehicleModule::ModuleAwake() {
  if (raycastPoints && pathParent) {
    // The points are dropped before the path is computed from them; later moves would not reach
    // pathPoints.
    for (Object* point : pathParent->Children()) point->SetPosition(DropToGround(point->Position()));
  }
  pathPoints = Catmul::GetPathPoints(pathParent, pathPointDistance, pathResolution, loopPath);
  vehicleTransform = Instantiate(vehiclePrefab, Owner());
  if (vehicleTransform) {
    vehicleTransform->SetName("Vehicle");
    waypointFollow = vehicleTransform->Get<VTWayPointFollow>();
    vtVehicleLanding = vehicleTransform->GetInChildren<VTVehicleLanding>();
  }
  // Later methods test these references for null because a template may lack either component,
  // which is logged here but does not stop the mission.
  if (!waypointFollow) return LogError("O veiculo spawnado não possui o script necessário");
  // If the path asked for gives no points, an open one is tried before giving up.
  if (pathPoints.empty()) pathPoints = Catmul::GetPathPoints(pathParent, pathPointDistance, pathResolution, false);
  if (pathPoints.empty()) return LogError("Nenhum Path encontrado. Verifique o modulo Landing On Vehicle.");
  waypointFollow->SetPath(pathPoints);
}

void LandingOnVehicleModule::Initialize() {
  Module::Initialize();
  Mission::Instance->ToggleShowWaypointTarget(true);
  if (waypointFollow) waypointFollow->Initialize(time);
  LogInfo("Land on top of the target...");
}

void LandingOnVehicleModule::Stop() {
  Module::Stop();
  // Or a deck that was passed over on the way to a checkpoint would complete some later step.
  if (vtVehicleLanding) vtVehicleLanding->initialized = false;
  Mission::Instance->ToggleShowWaypointTarget(false);
}

}  // namespace kv
