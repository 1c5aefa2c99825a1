/*
 * Brings an aircraft along a straight, level path to a set spot near an airport, so that pictures
 * can be taken from the same pose. Start launches the flight and gives the engine, the gear and
 * the city time to settle; Arrive then flies the last stretch, timed to end at the spot. Arrive
 * needs the flight that Start brought up, and applies the weather and hour afresh on each call, so
 * both can change in between.
 */
#include "kvtool/harness/posed_flight.h"

#include "aircraft/kv_aircraft.h"
#include "engine/environment/sky.h"
#include "session/game_manager.h"
#include "world/streaming/city_index.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"
#include "world/weather/weather_manager.h"

namespace kv::tool {

void PosedFlight::Start(Harness& game) const {
  constexpr const char* kGearKey = "G";
  constexpr int kPatience = 20;
  constexpr double kSpoolUp = 10;
  // Set before StartFlight, so that the flight begins with them.
  GameManager::MenuConfigs.WeatherPreset = weather;
  GameManager::MenuConfigs.SetSkyHour(hour);
  game.StartFlight(choice);
  game.controls.throttle = 0.7f;
  Arrive(game, 1);
  game.PressKey(kGearKey);
  Arrive(game, kSpoolUp);
  // Waits at most 20 more seconds for the city, then goes on even if it is still streaming.
  for (int round = 0; round < kPatience && GameManager::instance->cityAssetLoader->IsStreaming(); ++round) {
    Arrive(game, 1);
  }
}

void PosedFlight::Arrive(Harness& game, double seconds) const {
  const auto city = CityIndex::Load(choice.city);
  const CityIndex::Airport* airport = city ? city->FindAirport(choice.airport) : nullptr;
  auto* weatherManager = Sky::Current() ? Sky::Current()->Get<WeatherManager>() : nullptr;
  if (!airport || !weatherManager) throw HarnessError("there is no such airport, or no weather");
  weatherManager->Preset = weather;
  weatherManager->firstUpdate = true;
  GameManager::SetGameHour(hour);

  const Quat level = Euler(0, heading, 0);
  const Vec3 velocity = level * kForward * speed;
  // The place `left` seconds before the spot: at a speed of 50, two seconds are 100 units back
  // along the path.
  const auto placeAt = [&](double left) { return airport->position + offset - velocity * static_cast<float>(left); };
  GameManager::WarpAircraft(placeAt(seconds));
  for (double left = seconds; left > 0; left -= game.FrameSeconds()) {
    const KVAircraft& aircraft = *Harness::Aircraft();
    // Pose and speeds are set anew before each frame, so physics can't carry the aircraft off the
    // path. The offset is read each time, as it may change on the way.
    aircraft.Owner()->SetPose(placeAt(left) + GameManager::WorldOffset(), level);
    aircraft.aircraftRigidBody->SetVelocity(velocity);
    aircraft.aircraftRigidBody->SetAngularVelocity(Vec3(0));
    game.Frame();
  }
}

std::vector<PosedFlight> CityViews() {
  return {{.choice = {}, .offset = {-1900, 330, -1100}, .heading = 58},
          {.choice = {.city = "newyork", .airport = "KLGA", .spawn = "Runway 04"},
           .offset = {-13200, 380, -9900},
           .heading = 34},
          {.choice = {.city = "nepal", .airport = "VNLK", .spawn = "Runway 24"},
           .offset = {-1000, 3000, 14000},
           .heading = 20}};
}

}  // namespace kv::tool
