/*
 * Puts the aircraft at its starting place, resets the world's offset and, for a start in the air,
 * gets it flying. Initialize works out the spot while the old offset still holds, then clears the
 * offset and warps the aircraft. The push up to flying speed is left to a small component that
 * works over the following frames and then destroys itself.
 */
#include "missions/steps/start_module.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/environment/sky.h"
#include "engine/physics/rigid_body.h"
#include "hud/hud_manager.h"
#include "missions/mission.h"
#include "missions/mission_support.h"
#include "missions/steps/state_modules.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kCinematicLift = 5000;  ///< m
constexpr float kDefaultHour = 10;

void SetFlying(KVAircraft& aircraft) {
  // A second component would double the push in each frame.
  if (!aircraft.Get<VTAccelerateAirplane>()) aircraft.Owner()->Add<VTAccelerateAirplane>();
  const auto& engines = aircraft.aircraftEngines;
  const std::vector states(engines.size(), KVEngine::EngineStateEnum::RUNNING);
  // All engines get the first one's maximum. The test for an empty list is needed because front()
  // on one is undefined.
  const std::vector speeds(engines.size(), engines.empty() ? 0.0f : engines.front()->MaxRPM);
  // A new aircraft counts as standing, and a standing one refuses to raise its gear.
  aircraft.instrumentsManager->isOnGround = false;
  aircraft.instrumentsManager->SetAirplaneState(false, states, speeds, 0, false);
}

bool SetsItsWeather(const Mission& mission) {
  // A weather step anywhere in the mission counts, even a late one; the default is then left out
  // altogether.
  return std::ranges::any_of(mission.modules, [](const Module* step) { return step->moduleName == "Weather"; });
}

}  // namespace

void StartModule::Initialize() {
  Module::Initialize();
  if (cinematicRepositioning) {
    spawnPosition = GameManager::AircraftPosition() + kUp * kCinematicLift;
  } else {
    // On a restart the city no longer stands at the scene's origin.
    const Vec3 here = Owner()->Position();
    // With the world shifted by 2000 m, a step seen at 2300 belongs at 300, which is where it lies
    // once the offset is cleared below. The ground is looked up first, while the step and the city
    // still share the old offset.
    spawnPosition = (isNepalVNLK || onAir ? here : DropToGround(here)) - GameManager::WorldOffset();
  }
  const Vec3 stance = TurnToRest(Aircraft(), Owner()->Angles().y);
  GameManager::SetWorldOffset({});
  GameManager::WarpAircraft(spawnPosition + stance);
  FlightHud().gearFloorToInsidePlane = true;
  if (onAir) SetFlying(Aircraft());

  if (Sky* sky = GameManager::instance->sky) sky->progressRate = 0;
  LogInfo("Positioning aircraft...");
  if (!SetsItsWeather(*Mission::Instance)) WeatherModule::Apply(WeatherPreset::Cirrus, kDefaultHour);
  Complete();
}

void VTAccelerateAirplane::OnUpdate() {
  constexpr float kHeavyMass = 50000;          ///< kg
  constexpr float kHeavySpeedSquared = 12500;  ///< (m/s)²
  constexpr float kLightSpeedSquared = 5000;
  constexpr float kPush = 5;  ///< m/s a frame
  if (!AccelerateAirplane) return Destroy(this);
  RigidBody& body = *Get<KVAircraft>()->aircraftRigidBody;
  // Compares squares and so needs no root: the limits are about 112 m/s for heavy and 71 m/s for
  // light aircraft. From rest and with no other force, a light one takes 15 pushes, as 70² is 4900
  // and 75² is 5625.
  if (LengthSquared(body.Velocity()) < (body.mass >= kHeavyMass ? kHeavySpeedSquared : kLightSpeedSquared)) {
    body.SetVelocity(body.Velocity() + Owner()->Forward() * kPush);
  } else {
    // The component goes in the next update, through the test at the top.
    AccelerateAirplane = false;
  }
}

}  // namespace kv
