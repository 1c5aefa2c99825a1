/*
 * Sends one vehicle along a path and completes the step when the vehicle reports the path's end.
 * The path is set when the mission wakes its steps, the vehicle starts moving when this step is
 * initialized, and each frame then measures the player's distance from it. Without a target the
 * step does nothing more than its base class.
 */
#include "missions/combat/escorting_module.h"

#include "aircraft/kv_aircraft.h"
#include "missions/mission.h"
#include "missions/vehicles/catmul.h"
#include "missions/vehicles/vt_way_point_follow.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kPathSpacing = 250;  ///< m

}  // namespace

void EscortingModule::Describe(Fields& fields) {
  KV_REQUIRED(target, pathParent);
  KV_FIELDS(pathResolution, maxDistanceFromTarget, maxTime, escorting);
}

void EscortingModule::OnLoaded(Loader& loader) { Catmul::CheckPath(pathParent, kPathSpacing, pathResolution, loader); }

void EscortingModule::ModuleAwake() {
  const std::vector<Vec3> pathPoints = Catmul::GetPathPoints(pathParent, kPathSpacing, pathResolution, false);
  if (pathPoints.empty() || !target) return LogError("Nenhum Path encontrado. Verifique o modulo Escorting.");
  target->StartCarriedAircraft();
  // The carried aircraft is started before its gear is raised. Vehicles that carry none have a
  // null `kvAircraft`.
  if (target->kvAircraft) target->kvAircraft->instrumentsManager->SetGearState(false);
  target->SetPath(pathPoints);
}

void EscortingModule::Initialize() {
  Module::Initialize();
  if (!target) return;
  target->Initialize(0);
  target->onPathEnded.Subscribe(this, &EscortingModule::OnTargetPathEnded);
  if (escorting) Mission::Instance->ToggleShowWaypointTarget(true);
  LogInfo("Escort the target...");
}

void EscortingModule::Stop() {
  Module::Stop();
  if (!target) return;
  if (!escorting) target->Owner()->SetActive(false);
  // An escorted vehicle stays active after the step, and must not complete it later by reaching
  // the path's end.
  target->onPathEnded.Unsubscribe(this);
  Mission::Instance->ToggleShowWaypointTarget(false);
}

Object* EscortingModule::Objective() const { return target ? target->Owner() : nullptr; }

void EscortingModule::OnUpdate() {
  if (!initialized || !target) return;
  const float distance = Distance(GameManager::AircraftTransform->Position(), target->Owner()->Position());
  // The time away must be unbroken: with a `maxTime` of 30 s, 20 s away, one frame back in range
  // and 20 s more don't fail the step.
  counter = distance > maxDistanceFromTarget ? counter + Time::Delta() : 0;
  if (escorting && counter > maxTime) Fail();
}

void EscortingModule::OnTargetPathEnded() { Complete(); }

}  // namespace kv
