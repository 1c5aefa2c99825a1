/*
 * Runs a countdown in the update of a component that disables itself when the time is up, and ends
 * it by crashing the player's aircraft. The static helpers bring an aircraft back into a flyable
 * state: one sets controls, speed and engines, the other corrects the height. They reach the
 * aircraft through the session's instance, which must exist.
 */
#include "session/check_airplane_position.h"

#include "aircraft/kv_aircraft.h"
#include "engine/ui/slider.h"
#include "hud/hud_manager.h"
#include "hud/messages/fadeout.h"
#include "hud/messages/hud_chat_box.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv {

using enum KVControllerSurface;

Routine CheckAirplanePosition::StandBy() {
  co_await NextFrame();
  co_await NextFrame();
  SetEnabled(false);
}

void CheckAirplanePosition::ShowWarning() {
  SetEnabled(true);
  // A repeated warning starts the full tolerance again.
  elapsedTime = 0;
  GameManager::ChatBox()->showBox("You're leaving the simulation area, please turn around.", toleranceTime,
                                  HUDChatBox::ChatBoxPrefix::None);
}

void CheckAirplanePosition::OnUpdate() {
  elapsedTime += Time::Delta();
  if (elapsedTime < toleranceTime) return;
  GameManager::instance->aircraft->CrashAirplane(GameManager::WorldOffset(), true, false);
  GameManager::instance->explodedOutsideMap = true;
  GameManager::HideMinimap();
  // Without this the crash would be repeated in every later frame.
  SetEnabled(false);
}

void CheckAirplanePosition::RepositionAircraft() const {
  constexpr float kFadeSeconds = 0.5f;
  Fadeout::Show(onColor, offColor, kFadeSeconds, 0);
  GameManager::instance->cameraManager->ResetCameraView();
}

void CheckAirplanePosition::ResetControls() {
  constexpr float kFlyingSpeed = 56;  // m/s
  KVAircraft& aircraft = *GameManager::instance->aircraft;
  for (const KVControllerSurface channel : {AILERON, ELEVATOR_TRIM, ELEVATOR, RUDDER})
    aircraft.inputManager->SetInput(channel, 0, true);
  aircraft.inputManager->SetInput(THROTTLE, 1, true);
  const HUDManager& hud = *GameManager::instance->aircraftUI;
  // The sliders are set beside the inputs, so that the HUD shows what the aircraft is given.
  hud.slideTrim->SetValue(0);
  hud.slideThrottle->SetValue(1);
  hud.slideRudder->SetValue(0);
  // The speed follows the nose, so the aircraft needs its final attitude before this call.
  aircraft.aircraftRigidBody->SetVelocity(aircraft.aircraftTransform->Forward() * kFlyingSpeed);
  aircraft.aircraftRigidBody->SetAngularVelocity({});
  if (!aircraft.aircraftEngines.empty()) aircraft.SetEngineRPMs(aircraft.aircraftEngines.front()->MaxRPM);
}

void CheckAirplanePosition::ValidateHeight() {
  constexpr float kLowest = 300;      // m
  constexpr float kClearance = 1000;  // m
  const KVAircraft& aircraft = *GameManager::instance->aircraft;
  const LayerMask ground = aircraft.instrumentsManager->terrainMask;
  const Vec3 position = aircraft.aircraftTransform->Position();
  // With ground below, the aircraft is above the terrain and only a low height is corrected: 120
  // becomes 300. With none within 10 km, a second ray starts 30 km up and reaches down to -10 km;
  // if that misses too, nothing moves.
  if (Physics::Raycast(position, kDown, 10000, ground)) {
    if (position.y < kLowest) aircraft.aircraftTransform->SetPosition({position.x, kLowest, position.z});
  } else if (const auto hit = Physics::Raycast({position.x, 30000, position.z}, kDown, 40000, ground)) {
    // The hit is a scene position and the warp takes a world position, hence the subtraction.
    // Ground at 250 m gives 1250 m when the offset has no height.
    GameManager::WarpAircraft(hit->point + kUp * kClearance - GameManager::WorldOffset());
  }
}

}  // namespace kv
