/*
 * Finds the stored spawn point in the city's object tree and sets the aircraft down on it.
 * PlaceOnSpawnPoint reads the names from the preferences, has GetSpawnPoint walk the tree by them,
 * and derives the pose from the point and the aircraft's own resting attitude. It needs the city
 * and the aircraft to be loaded.
 */
#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "session/game_manager.h"

namespace kv {
namespace {

/// Keeps the wheels from starting inside the runway, m.
constexpr float kSpawnClearance = 0.05f;

// Tests the names of the direct children only and gives the first match, or null.
template <class Predicate>
Object* FirstChild(const Object* parent, Predicate matches) {
  const auto child = std::ranges::find_if(parent->Children(), matches, &Object::Name);
  return child == parent->Children().end() ? nullptr : *child;
}

std::string TrimmedPreference(std::string_view key, std::string_view fallback) {
  return std::string(Trim(Preferences::GetString(key, fallback)));
}

}  // namespace

// Goes down one level at a time, for example "saintmartin_airports", "TNCM", its first child,
// "TNCM_spawnpoints", "Runway 10". Any level that is missing logs the reason with the whole path
// and gives null.
Object* GameManager::GetSpawnPoint(const Object* scenario, std::string_view cityName, std::string_view airportName,
                                   std::string_view spawnName) {
  const auto fail = [&](const std::string& reason) -> Object* {
    LogError("{0} | {1}_airports/{2}/{2}/{2}_spawnpoints/{3}", reason, cityName, airportName, spawnName);
    return nullptr;
  };
  const Object* airports = FirstChild(scenario, [](const auto& name) { return Contains(name, "_airports"); });
  if (!airports) return fail("nao encontrado _airports dentro de: " + scenario->Name());
  // Airport names match regardless of case and outer spaces, so " tncm" finds "TNCM"; the spawn
  // name further down must match exactly.
  const std::string wanted = ToLower(Trim(airportName));
  const Object* airport = FirstChild(airports, [&](const auto& name) { return ToLower(Trim(name)) == wanted; });
  if (!airport) return fail(fmt::format("nao encontrado aeroporto: {}", airportName));
  const Object* grounds = airport->Child(0);
  if (!grounds) return fail("airport child count = 0");
  const Object* points = FirstChild(grounds, [](const auto& name) { return Contains(name, "_spawnpoints"); });
  if (!points) return fail("nao encontrado _spawnpoints dentro de: " + grounds->Name());
  Object* point = FirstChild(points, [&](const auto& name) { return name == spawnName; });
  return point ? point : fail(fmt::format("nao encontrado spawn: {}", spawnName));
}

void GameManager::PlaceOnSpawnPoint() {
  const std::string city = TrimmedPreference("FREEFLIGHT_CITY", "saintmartin");
  const std::string airport = TrimmedPreference("FREEFLIGHT_AIRPORT", "TNCM");
  // Nothing takes off uphill into the mountain at Lukla.
  const std::string spawn =
      city == "nepal" && airport == "VNLK" ? "Runway 24" : TrimmedPreference("DESIRED_SPAWNPOINT", "Runway 10");
  const Object* point = GetSpawnPoint(TerrainTransform, city, airport, spawn);
  // The aircraft then stays where it is, and the caller carries on.
  if (!point) return LogError("spawnPoint nao encontrado!");

  // Only the heading comes from the point; pitch and roll are those of the aircraft standing on
  // its wheels.
  const Quat rotation = Euler(aircraft->groundAngle.x, point->Angles().y, aircraft->groundAngle.z);
  const Vec3 rest = aircraft->groundPosition;
  // For a level aircraft with a rest of y 1.2 and z 0.5 on a point at height 10, this gives a
  // height of 11.25 and a place 0.5 m behind the point.
  AircraftTransform->SetPose(point->Position() + kUp * (rest.y + kSpawnClearance) - rotation * kForward * rest.z,
                             rotation);
  // The first ground to be streamed is that nearest to the camera, which would follow only at the frame's end.
  MainCamTransform->SetPosition(AircraftTransform->Position());
}

}  // namespace kv
