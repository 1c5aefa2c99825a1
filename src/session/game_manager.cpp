/*
 * Runs a flight frame by frame: the aircraft moves first, then come the clocks, the floating
 * origin and the sound fade, and the HUD follows in the late update. None of this happens before
 * the session has started. The end of a flight puts static and engine-wide state back by hand,
 * because it outlives the component. Static functions here that reach the flight through
 * `instance` check it first, and without one they return null, zero or a default, or do nothing.
 */
#include "session/game_manager.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/environment/sky.h"
#include "engine/platform/preferences.h"
#include "engine/render/shader.h"
#include "engine/scene/template.h"
#include "framework/kv_asset_bundle.h"
#include "hud/hud_manager.h"
#include "menus/launch/fuel_bar_controller.h"
#include "missions/mission.h"
#include "session/camera/kv_camera_manager.h"
#include "session/kv_say.h"
#include "world/weather/rain_manager.h"

namespace kv {
namespace {

// The answer of `GameHour` while there is no sky to ask.
constexpr float kDefaultHour = 10;
/// The height above the ground, in metres, at which the shaders' altitude fade is complete.
constexpr float kFadeAltitude = 1000;
constexpr float kOtherAircraftVolume = 0.5f;

}  // namespace

void GameManager::Describe(Fields& fields) {
  KV_REQUIRED(cityAssetLoader);
  KV_FIELDS(fadeOut, aircraftUI, joystickUI, aircraft, botsManager, multiplayerManager, airplaneCameraLayerMask,
            cockpitCameraLayerMask, clearCameraLayerMask, leastFollowPitch);
  KV_OPERATIONS(NextCamera, ResetCameraView);
}

void GameManager::OnFixedStep() {
  if (!sessionStarted_) return;
  aircraft->FixedUpdateCustom();
  // 250 m gives 0.25, and from 1000 m upwards the value stays at 1.
  Shader::SetGlobalFloat("_FadeAltitudeForShader",
                         Clamp01(aircraft->instrumentsManager->GetAltitudeMeters(true) / kFadeAltitude));
}

void GameManager::OnUpdate() {
  if (!sessionStarted_) return;
  aircraft->UpdateCustom(Time::Delta(), worldOffset);
  if (updateFlightTime) UpdateClocks();
  // Height doesn't count towards the limit. At scene x 1001 with an offset of -4000 the world x is
  // 5001, so the offset becomes -5001 and the aircraft is back at scene x 0. Staying near the
  // origin preserves float precision.
  if (SqrDistance2D(AircraftTransform->Position(), {}) > Square(OFFSET_DISTANCE) && !JETMAN_HACK_FIX) {
    SetWorldOffset(-AircraftPosition());
  }
  UpdateGameSFX();
}

void GameManager::OnLateUpdate() {
  if (sessionStarted_) aircraftUI->LateUpdateCustom();
}

void GameManager::OnDestroy() {
  Preferences::SetString("GAME_MODE_TEST", "FREEFLIGHT");
  if (aircraftUI) aircraftUI->OnDestroyCustom();
  // The showroom and the next flight are seen from outside, whichever view this one ended in.
  KVAircraftSoundManager::isInsideCockpit = false;
  sceneLoadCompleted = false;
  OnWorldOffsetChanged.Clear();
  FuelBarController::IsInGame = false;
  // The scale is global, so a pause in force when the flight ends would otherwise carry over to
  // the next scene.
  Time::SetScale(1);
  // A flight that is left in its first second is still silenced.
  AudioListener::SetVolume(1);
  instance = nullptr;
  KVAssetBundle::UnloadAllAssetBundles();
  Resources::CollectGarbage();
}

void GameManager::ResetRunState() {
  MenuConfigs = {};
  MenuConfiguration::UseSystemTime = true;
  MaxAircraftVolume = 1;
  OnWorldOffsetChanged.Clear();
  JETMAN_HACK_FIX = false;
  worldOffset = prevWorldOffset = {};
  // The next use of the hours then merges the pending time into the total again.
  flightHoursInitialized = false;
  missionKeys.clear();
}

void GameManager::OnLowMemory() { Resources::CollectGarbage(); }

void GameManager::UpdateClocks() {
  autoSaveTime += Time::UnscaledDelta();
  if (autoSaveTime >= AUTOSAVE_PERIOD) {
    // Keeps the remainder, so that the period doesn't drift: 60.02 s leaves 0.02 s.
    autoSaveTime -= AUTOSAVE_PERIOD;
    // Replaces the stored value instead of adding to it, since `realFlightTime` already holds all
    // the time not yet credited.
    SetCachedFlightHours(realFlightTime);
  }
  flightTime += Time::Delta();
  // A pause adds to neither clock. At double speed a frame of 0.02 s adds 0.04 s to the game time
  // but 0.02 s here.
  if (Time::Delta() > 0) realFlightTime += Time::UnscaledDelta();
}

void GameManager::UpdateGameSFX() {
  if (airplaneSFXupdateState == 0) return;
  const float level =
      airplaneSFXelapsed + airplaneSFXspeed * Time::Delta() * static_cast<float>(airplaneSFXupdateState);
  airplaneSFXelapsed = Clamp(level, airplaneSFXmin, airplaneSFXmax);
  // The two differ only when the clamp has cut the level, which means that the fade has reached
  // its end. Fading out to 0.3, a step from 0.31 to 0.29 is held at 0.3 and is the last one.
  if (airplaneSFXelapsed != level) airplaneSFXupdateState = 0;
  SetAircraftVolumes(airplaneSFXelapsed);
  if (rainManager) rainManager->UpdateRainVolume(airplaneSFXelapsed);
}

void GameManager::SetAircraftVolumes(float level) {
  for (KVAircraft* each : allAircraftsOnScene) {
    if (!each) continue;
    // A level of 0.8 under a maximum of 0.5 gives 0.4 for the player's aircraft and 0.2 for
    // another.
    const float volume = level * MaxAircraftVolume * (each->isPlayer ? 1 : kOtherAircraftVolume);
    each->SetVolumes(volume, volume);
  }
}

void GameManager::AirplaneSFXfadeOut(float to, float speed) {
  if (instance) instance->FadeAircraftSound(-1, to, 1, speed);
}

void GameManager::AirplaneSFXfadeIn(float to, float speed) {
  if (instance) instance->FadeAircraftSound(1, 0, to, speed);
}

// Leaves the present level alone, so a fade that is reversed halfway goes on from where it stands.
// The updates do the rest.
void GameManager::FadeAircraftSound(int direction, float floor, float ceiling, float speed) {
  airplaneSFXupdateState = direction;
  airplaneSFXmin = floor;
  airplaneSFXmax = ceiling;
  airplaneSFXspeed = speed;
}

GameManager::ControllerTypes GameManager::ControllerType() {
  // Any stored value other than "JOYSTICK" counts as the accelerometer. The preference is read on
  // each call, so a change applies at once.
  const bool joystick = Preferences::GetString("OPTIONS_CONTROLLER", "ACCELEROMETER") == "JOYSTICK";
  return joystick ? ControllerTypes::Joystick : ControllerTypes::Accelerometer;
}

KVSay* GameManager::KvSay() {
  if (!instance) return nullptr;
  // The speaker is made on the first request and reused for the rest of the flight.
  if (!instance->kvSay) {
    const Ref<Object> speaker = Instantiate("KVSayManager");
    speaker->SetName("KVSay Manager");
    instance->kvSay = speaker->Get<KVSay>();
  }
  return instance->kvSay;
}

float GameManager::FlightTime() {
  // The mission is asked before `instance` is checked, so its time is available without a flight.
  if (Preferences::GetString("GAME_MODE", "FREEFLIGHT") == "MISSION") return Mission::MissionTime();
  return instance ? instance->flightTime : 0;
}

HUDChatBox* GameManager::ChatBox() { return instance ? instance->chatBox.Get() : nullptr; }

void GameManager::HideMinimap() {
  if (instance && instance->aircraftUI) instance->aircraftUI->HideMinimap();
}

void GameManager::SetMinimapLockedState(bool locked) {
  if (instance && instance->aircraftUI) instance->aircraftUI->LockMinimap = locked;
}

float GameManager::GameHour() { return instance && instance->sky ? instance->sky->cycle.hour : kDefaultHour; }

void GameManager::SetGameHour(float hour) {
  if (instance && instance->sky) instance->sky->cycle.hour = hour;
}

}  // namespace kv
