// Each airport on final approach and from the ground, each city from 1,500 m, and its sights from close by.

#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/posed_flight.h"

#include "world/streaming/city_index.h"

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

void ListCityPictures(Sittings& sittings) {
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
