/*
 * Steps that change one thing about the aircraft, the HUD, the world or the mission and complete
 * in the same call. InstantModule fixes the order, with Act first and Complete after it, so the
 * change is in place before the mission moves on. An Act that returns early still completes its
 * step, so a wrong setting doesn't hold the mission up. Most of them leave their change standing;
 * SetEngineStateModule alone listens for the mission's end, to give its button back.
 */
#include "missions/steps/state_modules.h"

#include "aircraft/kv_aircraft.h"
#include "engine/environment/sky.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "hud/controls/hud_camera.h"
#include "hud/hud_manager.h"
#include "hud/messages/hud_input_blocker.h"
#include "missions/mission.h"
#include "missions/mission_support.h"
#include "missions/vehicles/vt_way_point_follow.h"
#include "session/game_manager.h"
#include "world/weather/weather_manager.h"

namespace kv {

void InstantModule::Initialize() {
  Module::Initialize();
  Act();
  Complete();
}

void SetAirplaneStateModule::Act() {
  std::vector<float> speeds;
  for (const KVEngine* engine : Aircraft().aircraftEngines) {
    // One speed for each engine: a relativeRPM of 0.8 on an engine with a maximum of 5000 gives
    // 4000, while the absolute value is the same for all.
    speeds.push_back(useRelativeRPM ? engine->MaxRPM * relativeRPM : engineRPM);
  }
  const std::vector states(speeds.size(), engineState);
  Aircraft().instrumentsManager->SetAirplaneState(landingGearDown, states, speeds, flapPosition, false);
}

// What an earlier attempt broke is mended first, or a restart would begin with it and this step would switch it off.
void SetEngineStateModule::ModuleAwake() {
  for (int engine = 0; engine < std::ssize(Aircraft().aircraftEngines); ++engine) {
    Aircraft().damageManager->Set(state, engine, false, true);
  }
}

void SetEngineStateModule::Act() {
  // Without a failure there is no button to lock, and nothing to undo at the mission's end.
  if (state == KVEngineDamageManager::EngineDamageTypes::None) return;
  FlightHud().SetFailureButtonInteractable(state, false);
  Mission::Instance->OnMissionEnded.Subscribe(this, &SetEngineStateModule::OnMissionEnded);
  Aircraft().damageManager->Switch(state);
}

void SetEngineStateModule::OnMissionEnded() {
  FlightHud().SetFailureButtonInteractable(state, true);
  // Drops the subscription made in Act, so that a later run of the step doesn't leave two.
  Mission::Instance->OnMissionEnded.Unsubscribe(this);
}

void SetGameCameraModule::Act() {
  hudCamera = FlightHud().hudCamera;
  const auto views = std::ssize(hudCamera->cameraNames);
  // An index outside the list could never come up, so the button isn't pressed at all.
  if (cameraIndex < 0 || cameraIndex >= views)
    return LogError("{}: there is no camera {}", Owner()->Path(), cameraIndex);
  if (hudCamera->ResetAvailable) hudCamera->onClick();
  // The number of presses is bounded by the number of views, so the loop ends even if the wanted
  // one doesn't appear.
  for (int press = 0; press < views && hudCamera->cameraIndex != cameraIndex; ++press) hudCamera->onClick();
}

void SetUserInputModule::Act() {
  if (targetInput != KVControllerSurface::THROTTLE) return;
  // The slider and the input are set to the same value, so that the HUD shows what the aircraft
  // was given.
  FlightHud().slideThrottle->SetValue(value);
  Aircraft().inputManager->SetInput(targetInput, value, true);
}

void ShowNextWaypointModule::Act() { Mission::Instance->ToggleShowWaypointTarget(true); }

void StartRunningBus::Act() {
  // A scene without such a vehicle is no error; the step simply completes.
  if (auto* vehicle = Scene::Find<VTWayPointFollow>()) vehicle->Stop = false;
}

void StopBackgroundCinematicModule::Act() { Mission::Instance->StopBackgroundCinematic(); }

void StopPersistentModule::Act() { Mission::Instance->ClearPersistent(); }

void ToggleFreezeAircraftModule::Act() {
  Aircraft().aircraftRigidBody->SetKinematic(freezeAircraft);
  LogInfo("{} isKinematic: {}", Owner()->Name(), freezeAircraft ? "TRUE" : "FALSE");
}

void ToggleUserInputModule::Act() {
  constexpr float kLockedOpacity = 0.4f;
  const bool enabled = userInputState == UserInputState::Enabled;
  // The aircraft's input and the HUD are switched together; with just one of them, the other would
  // still respond or look usable.
  Aircraft().inputManager->SetEnabled(enabled);
  HUDInputBlocker& blocker = *FlightHud().inputBlocker;
  enabled ? blocker.UnfreezeUI() : blocker.FreezeUI(kLockedOpacity);
}

// Static, so that StartModule can set its default without a weather step. The hour is set in any
// case, the preset only if there is a sky with a WeatherManager beside it.
void WeatherModule::Apply(WeatherPreset preset, float hour) {
  GameManager::SetGameHour(hour);
  const Sky* sky = GameManager::instance->sky;
  if (auto* weather = sky ? sky->Get<WeatherManager>() : nullptr) weather->Preset = preset;
}

void WeatherModule::Act() {
  Apply(Weather, DateHour);
  LogInfo("Weather changed...");
}

void PCActionModule::Act() {
  // On other builds nothing is raised, but the step completes all the same.
  if (GameManager::IsPCBuild()) action.Raise();
}

}  // namespace kv
