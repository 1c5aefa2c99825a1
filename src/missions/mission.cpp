/*
 * Runs a mission as a list of steps, with `index` marking the current one. Starting wakes all the
 * steps and then either begins the first or replays them up to a checkpoint. From then on each
 * completion stops the current step, saves a checkpoint and initializes the next, and moving past
 * the last step wins. Failure sets `failed_`, which blocks any further progress. The objective
 * marker is served from the same list, by looking ahead for the next step that has a place to
 * show.
 */
#include "missions/mission.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/effects/line_renderer.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "hud/hud_manager.h"
#include "hud/instruments/boeing_alt_speed.h"
#include "hud/navigation/landing_helper.h"
#include "missions/mission_feedback_ui.h"
#include "missions/mission_support.h"
#include "missions/steps/start_module.h"
#include "missions/steps/waypoint_module.h"
#include "session/game_manager.h"

namespace kv {
namespace {

// Compared with `moduleName`, so these must equal the names that the modules pass to their base
// class, such as "Escorting". `NextTarget` passes over a step whose name isn't here.
constexpr std::array<std::string_view, 5> kTargetKinds = {"Waypoint", "Landing", "Landing On Vehicle", "Escorting",
                                                          "Enemy Group"};

}  // namespace

// Null before the first step, when `index` is -1, and after the last.
Module* Mission::CurrentModule() const {
  return index >= 0 && index < std::ssize(modules) ? modules[index].Get() : nullptr;
}

void Mission::StartCustom() {
  Feedback = Scene::Find<MissionFeedbackUI>(Search::All);
  InitMission();
}

void Mission::InitMission() {
  LogInfo("Iniciando missao {}", Owner()->Name());
  UpdateList();
  updateTime = true;
  missionTime = 0;
  for (Module* module : modules) module->ModuleAwake();
  persistentModules.clear();
  index = -1;
  if (checkpoint && checkpoint->index >= 0) {
    ReplayToCheckpoint();
    RestoreAircraft();
  } else {
    OnModuleComplete(false, false);
  }
  // Until this is set `OnModuleComplete` saves nothing, so a replay can't overwrite the checkpoint
  // before the aircraft has been restored from it.
  checkpointInitialized = true;
}

// The list is kept if it has one entry for each child and every entry still sits at its sibling
// index. Otherwise it is rebuilt and renumbered in the order of the search.
void Mission::UpdateList() {
  const auto isInPlace = [](const Module* module) {
    return module && module->myIndex == module->Owner()->SiblingIndex();
  };
  if (std::ssize(modules) == Owner()->ChildCount() && std::ranges::all_of(modules, isInPlace)) return;
  modules.clear();
  for (Module* module : Owner()->GetAllInChildren<Module>()) {
    module->myIndex = static_cast<int>(modules.size());
    modules.emplace_back(module);
  }
}

// Starts and stops the earlier steps in turn, so that what they set up is there again. From -1 to
// a checkpoint at 2 takes three passes if no step completes by itself. The loop also ends when
// `index` hasn't grown, since `OnModuleComplete` may return early and would otherwise be called
// forever.
void Mission::ReplayToCheckpoint() {
  int before = 0;
  do {
    before = index;
    OnModuleComplete(false, false);
  } while (index < checkpoint->index && index > before);
}

void Mission::RestoreAircraft() const {
  constexpr float kRayStart = 1;
  constexpr float kRayLength = 2;
  constexpr float kTallestGear = 15;
  const KVAircraft& aircraft = *GameManager::instance->aircraft;
  RigidBody& body = *aircraft.aircraftRigidBody;
  Object& pose = *aircraft.Owner();

  body.SetKinematic(true);
  // Today's offset is added, not the one in the checkpoint, because the world may have shifted
  // differently in this attempt.
  const Vec3 position = checkpoint->aircraftPosition + GameManager::WorldOffset();
  // The ray starts 1 m above the saved position and ends 1 m below it, so only an aircraft saved
  // right at the ground is set down to rest.
  const std::optional<Vec3> ground = GroundBelow(position + kUp * kRayStart, kRayLength);
  if (ground) {
    pose.SetPosition(*ground + TurnToRest(aircraft, checkpoint->aircraftRotation.y));
  } else {
    // The heading is the one the last step ended with, which may point far from the gate that this one flies to.
    Vec3 angles = checkpoint->aircraftRotation;
    if (const auto* gate = dynamic_cast<const WaypointModule*>(CurrentModule())) {
      const Vec3 way = Horizontal(gate->Owner()->Position() - position);
      // The angle is measured from +z towards +x: a gate 500 m along x and 0 along z gives 90
      // degrees. Within a metre the direction means little, and the saved heading stays.
      if (Length(way) > 1) angles.y = std::atan2(way.x, way.z) * kRadiansToDegrees;
    }
    pose.SetPose(position, Euler(angles));
  }
  body.SetKinematic(false);
  // The lever as it was then, not as the failed attempt left it.
  if (checkpoint->throttle) {
    FlightHud().slideThrottle->SetValue(*checkpoint->throttle);
    aircraft.inputManager->SetInput(KVControllerSurface::THROTTLE, *checkpoint->throttle, true);
  }

  // The instruments still tell where the last attempt ended, which says nothing about a checkpoint in the air.
  const bool low = GroundBelow(position, kTallestGear).has_value();
  const float speed = Length(checkpoint->aircraftVelocity);
  // The saved speed is applied along the new heading rather than in the saved direction, which
  // would make the aircraft slide sideways after a turn towards the gate. It stands still only
  // when the ground is near and the instruments agree.
  body.SetVelocity(low && aircraft.instrumentsManager->IsOnGround() ? Vec3() : pose.Forward() * speed);
  // A replayed start in the air has raised the gear.
  if (low) aircraft.instrumentsManager->SetGearStateImmediate(true);
  // The push of a replayed start in the air is only for an aircraft that never got it.
  if (low || speed > 0) DestroyNow(pose.Get<VTAccelerateAirplane>());
}

// Ends the current step and starts the next. `preventModuleComplete` holds back the step's event
// and `preventStop` leaves it running; with `index` at -1 there is no step to end, and this just
// starts the first.
void Mission::OnModuleComplete(bool preventStop, bool preventModuleComplete) {
  // A wreck's mission is about to fail, and must neither be won nor leave a checkpoint in the meantime.
  if (failed_ || GameManager::instance->aircraft->destroyed || index >= std::ssize(modules)) return;
  if (Module* done = CurrentModule()) {
    if (!preventModuleComplete) done->OnModuleComplete.Raise();
    if (!preventStop) done->Stop();
  }
  ++index;
  if (index >= std::ssize(modules)) return OnMissionComplete();
  // Saved after `index` has moved and before the step begins, so a restart resumes at the start of
  // the new step.
  if (checkpointInitialized) SaveCheckpoint();
  // This stays last because a step may complete inside its own `Initialize` and enter this method
  // again.
  modules[index]->Initialize();
}

void Mission::Jump(int targetIndex) {
  if (failed_) return;
  if (Module* current = CurrentModule()) current->Stop();
  // One below the target, since `OnModuleComplete` adds one: a jump to 4 sets 3 and arrives at 4.
  // Negative targets count as 0.
  index = std::max(targetIndex, 0) - 1;
  OnModuleComplete(false, false);
}

void Mission::SaveCheckpoint() {
  const KVAircraft& aircraft = *GameManager::instance->aircraft;
  // Of the attitude only the heading is kept. Pitch and roll get fixed values, so a restart begins
  // nearly level even if the step ended in a steep bank.
  checkpoint = std::make_shared<Checkpoint>(Checkpoint{.index = index,
                                                       .aircraftPosition = GameManager::AircraftPosition(),
                                                       .aircraftRotation = {-1, aircraft.Owner()->Angles().y, 0},
                                                       .aircraftVelocity = aircraft.aircraftRigidBody->Velocity(),
                                                       .worldOffset = GameManager::WorldOffset(),
                                                       .throttle = FlightHud().slideThrottle->Value()});
}

void Mission::OnMissionComplete() {
  won_ = true;
  Preferences::SetInt("MISSION_" + Preferences::GetString("MISSION_SELECTED_PREFAB", ""), 1);
  // A win is kept at once: a game killed on the end screen would otherwise lose it.
  Preferences::Save();
  FlightHud().onMissionCompleteSuccessfull();
  OnMissionEnded.Raise();
  updateTime = false;
  LogInfo("-MISSION TIME- {}s", static_cast<int>(std::floor(missionTime)));
  LogInfo("-MISSION COMPLETE-");
}

void Mission::OnMissionFailed(bool airplaneDestroyed) {
  if (failed_ || index >= std::ssize(modules)) return;
  // Set before anything is stopped, so that a completion raised on the way can't move the mission
  // on. The test above also keeps a mission that is already won from failing.
  failed_ = true;
  ClearPersistent();
  if (Module* current = CurrentModule()) current->Stop();
  LandingHelper::Instance->SetTargetActive(false, true, true);
  if (!airplaneDestroyed) FlightHud().onMissionFail();
  OnMissionEnded.Raise();
  updateTime = false;
  LogInfo("-MISSION FAILED-");
}

void Mission::ClearPersistent() {
  // The list is emptied before the first `Stop`, so a step that changes `persistentModules` while
  // stopping can't disturb the loop.
  for (Module* module : std::exchange(persistentModules, {})) module->Stop();
}

void Mission::StopCurrentMessage() {
  if (currentMessage) currentMessage->Stop();
}

void Mission::StopBackgroundCinematic() {
  if (currentCinematic) currentCinematic->Stop();
}

// The search begins with the current step, so a step that is itself a target is returned. Before
// the first step, -1 is raised to 0.
Module* Mission::NextTarget() const {
  for (size_t next = std::max(index, 0); next < modules.size(); ++next) {
    if (std::ranges::count(kTargetKinds, modules[next]->moduleName) > 0) return modules[next];
  }
  return nullptr;
}

void Mission::ToggleShowWaypointTarget(bool showTarget) {
  LandingHelper& marker = *LandingHelper::Instance;
  const Module* target = showTarget ? NextTarget() : nullptr;
  if (!target) return marker.SetTargetActive(false, true, true);
  // A moving objective hands over its object for the marker to follow; other targets get a fixed
  // position below.
  if (const auto* moving = dynamic_cast<const MovingObjective*>(target)) {
    marker.SetTargetActive(true, true, false);
    marker.targetTransform = moving->Objective();
    return;
  }
  const auto* waypoint = dynamic_cast<const WaypointModule*>(target);
  marker.SetTargetActive(true, !waypoint || waypoint->hideSquare, true);
  marker.SetTargetPosition(target->Owner()->Position());
}

void Mission::ShowIndicatorsHUD() { BOEINGAltSpeed::Show(); }

void Mission::HideIndicatorsHUD() { BOEINGAltSpeed::Show(); }

// Draws a red line from the "Start" step through the waypoints after it, and removes it after 10
// s. Without a "Start" step the range is empty and the line gets no points.
void Mission::DebugWaypoints() {
  constexpr float kSeconds = 10;
  Object* route = Object::Create("Route", Owner()->Parent());
  LineRenderer& line = *route->Add<LineRenderer>();
  line.material = Resources::Load<Material>("materials/effects/trail");
  line.color = {1, 0, 0, 1};
  const auto start = std::ranges::find(modules, "Start",
                                       [](const Module* module) -> const std::string& { return module->moduleName; });
  for (const Module* module : std::ranges::subrange(start, modules.end())) {
    if (module->moduleName == "Start" || module->moduleName == "Waypoint")
      line.points.push_back(route->InverseTransformPoint(module->Owner()->Position()));
  }
  Destroy(route, kSeconds);
}

void Mission::OnUpdate() {
  if (updateTime) missionTime += Time::Delta();
}

}  // namespace kv
