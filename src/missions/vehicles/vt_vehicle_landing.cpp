/*
 * Times how long the player's aircraft stands on a deck with two or more wheels, then attaches it
 * to the vehicle and tells the mission. Nothing counts before Initialize().
 */
#include "missions/vehicles/vt_vehicle_landing.h"

#include "aircraft/kv_aircraft.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "missions/mission.h"
#include "missions/mission_support.h"
#include "session/game_manager.h"

namespace kv {

void VTVehicleLanding::Initialize(float seconds) {
  aircraft = GameManager::instance->aircraft;
  time = seconds;
  counter = 0;
  initialized = true;
}

void VTVehicleLanding::OnTriggerStay(Collider& other) {
  if (!initialized || !BelongsToPlayer(other) || aircraft->destroyed) return;
  if (!SavedCollider) SavedCollider = &other;
  if (SavedCollider != &other || aircraft->instrumentsManager->GetWheelGroundedCount() <= 1) return;
  counter += Time::Delta();
  LogInfo("{}", counter);
  if (counter < time) return;
  aircraft->Owner()->SetParent(Owner()->Parent());
  // A kinematic body is no longer driven by forces, so the aircraft stays with its new parent.
  aircraft->aircraftRigidBody->SetKinematic(true);
  initialized = false;
  Mission::Instance->OnModuleComplete(false, false);
}

void VTVehicleLanding::OnTriggerExit(Collider& other) {
  if (!initialized || !BelongsToPlayer(other)) return;
  // Any of the player's colliders that leaves restarts the count, not just the saved one.
  SavedCollider = nullptr;
  counter = 0;
}

}  // namespace kv
