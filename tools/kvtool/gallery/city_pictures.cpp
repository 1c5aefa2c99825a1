// Each airport on final approach and from the ground, each city from 1,500 m, its sights from close by, and airport
// beacons at night.

#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/posed_flight.h"
#include "session/game_manager.h"
#include "world/streaming/city_index.h"
#include "world/streaming/scenery/night_renderer.h"

namespace kv::tool {
namespace {

/// The aircraft points this many degrees to the side of what it shows, so as not to hide it.
constexpr float kLookPast = 17;

/// A view of a landmark or an airport from a bearing and a distance.
struct Sight {
  std::string picture, city, target;
  /// Of the flight, in degrees.
  float heading;
  /// Short of the target, and above its top; both in metres.
  float distance, above;
  float hour = 10;
};

const Sight kSights[] = {
    {"cities/saintmartin", "saintmartin", "TNCM", 48, 4200, 1500},
    {"cities/newyork", "newyork", "One World Trade Center", 24, 3600, 955},
    {"cities/nepal", "nepal", "VNLK", 350, 3400, 1500},
    {"sights/great_bay", "saintmartin", "Philipsburg", 15, 3000, 260, 15},
    {"sights/lagoon", "saintmartin", "Simpson Bay Lagoon", 70, 2600, 300, 16},
    {"sights/st_barts", "saintmartin", "Gustavia", 95, 2400, 350, 15},
    {"sights/liberty", "newyork", "Statue of Liberty", 42, 420, 0, 16},
    {"sights/east_river", "newyork", "Brooklyn Bridge", 255, 1300, 150, 9},
    {"sights/central_park", "newyork", "Central Park", 209, 1500, 380, 17},
    {"sights/midtown_at_night", "newyork", "Empire State Building", 50, 1700, -80, 23},
    {"sights/namche", "nepal", "Namche Bazaar", 335, 1700, 330, 9},
    {"sights/ama_dablam", "nepal", "Ama Dablam", 75, 7500, -1300, 15},
    {"sights/everest", "nepal", "Mount Everest", 100, 7500, -1300, 16},
};

PosedFlight PoseFor(const CityIndex& city, const CityIndex::Airport& airport, Vec3 target, float heading,
                    float distance, float above) {
  return {.choice = {.city = city.id, .airport = airport.id, .spawn = airport.spawnPoints.front().name},
          .offset = target - airport.position - Euler(0, heading, 0) * kForward * distance + kUp * above,
          .heading = heading + kLookPast,
          .speed = 40};
}

void TakeSight(const Album& album, const Sight& sight) {
  Harness game;
  const CityIndex city = CityIndex::Load(sight.city).value();
  const CityIndex::Airport* airport = city.FindAirport(sight.target);
  const CityIndex::Place* landmark = city.FindLandmark(sight.target);
  if (!airport && !landmark) throw HarnessError("there is no " + sight.target);
  PosedFlight view = PoseFor(city, city.airports.front(), airport ? airport->position : landmark->position,
                             sight.heading, sight.distance, sight.above);
  view.hour = sight.hour;
  view.Start(game);
  album.Add(sight.picture, game.Shot());
}

/// On the glide slope of its first runway, or on a steep approach to its helipad.
PosedFlight FinalApproach(const CityIndex& city, const CityIndex::Airport& airport) {
  if (airport.runways.empty()) {
    const CityIndex::Place& pad = airport.spawnPoints.front();
    return PoseFor(city, airport, pad.position, pad.heading + 180, 230, 75);
  }
  const CityIndex::Runway& runway = airport.runways.front();
  const float length = Distance(runway.start, runway.end), out = Clamp(length * 0.3f, 420, 900);
  // The slope is measured from where the glide-slope lights stand.
  const float aiming = std::min(length * 0.16f, 300.0f);
  const float height = (out + aiming) * std::tan(runway.glideSlope * kDegreesToRadians);
  return PoseFor(city, airport, Lerp(runway.start, runway.end, aiming / length), runway.heading, out + aiming, height);
}

void TakeAirports(const Album& album, const std::string& cityId) {
  Harness game;
  const CityIndex city = CityIndex::Load(cityId).value();
  for (const CityIndex::Airport& airport : city.airports) {
    PosedFlight view = FinalApproach(city, airport);
    view.Start(game);
    album.Add("airports/" + airport.id + "_final", game.Shot());
    view.hour = 22;
    view.Arrive(game, 2);

    album.Add("airports_at_night/" + airport.id + "_final", game.Shot());
    game.controls = {.throttle = 0, .brake = 1};
    game.StartFlight(view.choice);
    game.Run(4);
    album.Add("airports/" + airport.id + "_spawn", game.Shot());
    game.controls = {};
  }
}

/// An airport's beacon, seen from the air at night as each of its two beams sweeps past.
struct BeaconView {
  std::string city, airport;
  float heading, distance, above;  // degrees; metres short of the beacon and above it
};

const BeaconView kBeaconViews[] = {
    {"newyork", "KJFK", 230, 1500, 520},
    {"saintmartin", "TNCM", 80, 1300, 420},
};

/// The beacon that stands at an airport, from its object's path.
Object* FindBeacon(const std::string& airport) {
  for (NightSwitch* beacon : Scene::FindAll<NightSwitch>(Search::All)) {
    if (Contains(beacon->Owner()->Path(), "/" + airport + "/")) return beacon->Owner();
  }
  throw HarnessError("there is no beacon at " + airport);
}

void TakeBeacon(const Album& album, const BeaconView& sight) {
  // A turn takes about ten seconds, so each beam comes by within it.
  constexpr double kLongestWait = 12;
  constexpr float kFacingDegrees = 2;
  Harness game;
  const CityIndex city = CityIndex::Load(sight.city).value();
  const CityIndex::Airport& airport = *city.FindAirport(sight.airport);
  PosedFlight view = PoseFor(city, airport, airport.position, sight.heading, sight.distance, sight.above);
  view.hour = 22;
  view.Start(game);
  const Object* beacon = FindBeacon(sight.airport);
  const Vec3 standing = beacon->Position() - GameManager::WorldOffset();
  view.offset = PoseFor(city, airport, standing, sight.heading, sight.distance, sight.above).offset;
  view.Arrive(game, 2);
  const Object& lamps = *beacon->Children().front();
  for (const auto& [name, along] : {std::pair("white", 1.0f), {"green", -1.0f}}) {
    const auto facing = [&] {
      const Vec3 toEye = Camera::Main()->Owner()->Position() - lamps.Position();
      const Vec3 beam = lamps.Right() * along;
      return Angle(Vec3(beam.x, 0, beam.z), Vec3(toEye.x, 0, toEye.z)) < kFacingDegrees;
    };
    if (!game.RunUntil(facing, kLongestWait)) throw HarnessError("the beacon at " + sight.airport + " doesn't turn");
    album.Add("beacons/" + sight.airport + "_" + name, game.Shot());
  }
}

void ListCityPictures(Sittings& sittings) {
  for (const BeaconView& sight : kBeaconViews)
    sittings.push_back({"beacons/" + sight.airport, [&sight](const Album& album) { TakeBeacon(album, sight); }});
  for (const Sight& sight : kSights)
    sittings.push_back({sight.picture, [&sight](const Album& album) { TakeSight(album, sight); }});
  for (const PosedFlight& view : CityViews()) {
    sittings.push_back(
        {"airports/" + view.choice.city, [id = view.choice.city](const Album& album) { TakeAirports(album, id); }});
  }
}

KV_GALLERY(ListCityPictures);

}  // namespace
}  // namespace kv::tool
