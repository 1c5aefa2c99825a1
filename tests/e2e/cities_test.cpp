/*
 * Flies the trainer through the baked cities in a running game. CityIndex supplies where runways,
 * spawn points and landmarks should be, and GroundUnder and the test pilot find out what is really
 * there. Positions from the index do not move, while the scene is shifted by
 * GameManager::WorldOffset(), so the offset is added before a ray is cast and subtracted when an
 * object's position is read. LaunchAt skips the flight to a distant place.
 */
#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "kvtool/pilot/test_pilot.h"
#include "session/check_airplane_position.h"
#include "session/game_manager.h"
#include "support/test_support.h"
#include "world/airport_life/airport_life_manager.h"
#include "world/streaming/city_index.h"
#include "world/streaming/scenery/night_renderer.h"

namespace kv::tool {
namespace {

std::optional<RaycastHit> GroundUnder(Vec3 world) {
  // Starts 20000 m up and reaches 10000 m below zero, so the height of the given point does not
  // matter. Only the one layer counts, and the result is empty where it has nothing.
  return Physics::Raycast(Horizontal(world) + GameManager::WorldOffset() + kUp * 20000.0f, kDown, 30000,
                          LayerMask::Of({"KV_GROUND"}));
}

void LaunchAt(Vec3 world, float heading, float speed) {
  GameManager::WarpAircraft(world);
  const KVAircraft& aircraft = *Harness::Aircraft();
  // The rotation has to be set before the velocity, which is taken from the direction the aircraft
  // then faces.
  aircraft.Owner()->SetRotation(Euler(0, heading, 0));
  aircraft.aircraftRigidBody->SetVelocity(aircraft.Owner()->Forward() * speed);
}

class EveryCity : public testing::TestWithParam<const char*> {};

TEST_P(EveryCity, TheTrainerStandsOnEverySpawnPointAndTakesOffFromEveryRunway) {
  Harness game;
  const CityIndex city = CityIndex::Load(GetParam()).value();
  for (const CityIndex::Airport& airport : city.airports) {
    // One spawn point for each runway entry and one for the helipad.
    EXPECT_EQ(airport.spawnPoints.size(), airport.runways.size() + 1);
    for (const CityIndex::Place& spawn : airport.spawnPoints) {
      SCOPED_TRACE(airport.id + " " + spawn.name);
      game.controls = {.throttle = 0, .brake = 1};
      game.StartFlight({.city = city.id, .airport = airport.id, .spawn = spawn.name});
      // A flight at Lukla always starts at the top, so the other places are reached by setting the trainer down there.
      if (airport.id == "VNLK" && spawn.name != "Runway 24") {
        // Sets the wheels 0.2 m above the ground, at rest, to drop the last bit.
        LaunchAt(spawn.position + kUp * (Harness::Aircraft()->groundPosition.y + 0.2f), spawn.heading, 0);
      }
      TestPilot pilot(game);
      game.Run(3);
      // Three seconds let the aircraft sink onto its wheels. Only after that is creeping measured,
      // with at most 5 cm allowed in five seconds under full brake.
      const Vec3 settled = pilot.State().position;
      game.Run(5);
      EXPECT_LT(Distance(settled, spawn.position), 4);
      EXPECT_LT(Distance(pilot.State().position, settled), 0.05f);
      EXPECT_TRUE(game.State()["on_ground"].AsBool());
      EXPECT_EQ(GroundUnder(settled).value().collider->Owner()->Tag(),
                spawn.name == "Helipad" ? "Concrete" : "Asphalt");

      const bool uphill =
          (airport.id == "VNLK" && spawn.name == "Runway 06") || (airport.id == "TFFJ" && spawn.name == "Runway 28");
      if (spawn.name != "Helipad" && !uphill) {
        // Dropping the seven characters of "Runway " leaves the name, so "Runway 24" looks up
        // "24". The result is used unchecked, so every such spawn point needs a runway of that
        // name.
        const auto& runway = *std::ranges::find(airport.runways, spawn.name.substr(7), &CityIndex::Runway::name);
        EXPECT_TRUE(pilot.TakeOff());
        EXPECT_LT(pilot.TakeOffRun(), Distance(spawn.position, runway.end));
      }
      EXPECT_FALSE(Harness::Aircraft()->destroyed);
    }
  }
  EXPECT_EQ(game.Errors(), 0);
}

TEST_P(EveryCity, ThereIsGroundFarPastTheAreaPavementOnEveryRunwayAndNothingInAnApproach) {
  Harness game;
  const CityIndex city = CityIndex::Load(GetParam()).value();
  game.StartFlight({.city = city.id, .airport = city.airports[0].id, .spawn = "Helipad"});
  for (int probe = 0; probe < 41 * 41; ++probe) {
    // Walks a grid of 41 by 41 points from -1 to 1, scaled to 10 km past the flyable area. The
    // divisions by 41 must stay whole-number ones: probe 0 is one corner and probe 840 is (20 -
    // 20, 20 - 20), the centre.
    const Vec3 point = Vec3(probe % 41 - 20, 0, probe / 41 - 20) / 20.0f * (city.flyableHalfSize + 10000);
    ASSERT_TRUE(GroundUnder(point)) << Data(point).Dump();
  }
  for (const CityIndex::Airport& airport : city.airports) {
    for (const CityIndex::Runway& runway : airport.runways) {
      SCOPED_TRACE(airport.id + " " + runway.name);
      const Quat turn = Euler(0, runway.heading, 0);
      for (float along = 1; along < Length(Horizontal(runway.end - runway.start)); along += 11) {
        // 0.45 of the width from the centre line is just inside the right-hand edge, where
        // pavement would first be missing.
        ASSERT_EQ(GroundUnder(runway.start + turn * Vec3(runway.width * 0.45f, 0, along))->collider->Owner()->Tag(),
                  "Asphalt")
            << along;
      }
      for (float out = 150; out < 6000 && runway.glideSlope > 0; out += 25) {
        // Height of the glide path above a point before the threshold: with 3 degrees, 1000 m out,
        // it is 52 m above the runway's start. Runways with a glide slope of 0 are left out by the
        // loop's condition.
        const float slope = runway.start.y + out * std::tan(runway.glideSlope * kDegreesToRadians);
        ASSERT_LT(GroundUnder(runway.start - turn * kForward * out)->point.y, slope) << out;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cities, EveryCity, testing::Values("saintmartin", "newyork", "nepal"),
                         [](const auto& city) { return std::string(city.param); });

TEST(Cities, TheTrainerCanLandOnTheHardestRunways) {
  Harness game;
  for (const auto& [cityId, airportId] :
       {std::pair("nepal", "VNLK"), {"saintmartin", "TFFJ"}, {"saintmartin", "TFFG"}}) {
    SCOPED_TRACE(airportId);
    game.controls = {};
    game.StartFlight({.city = cityId, .airport = airportId, .spawn = "Helipad"});
    const CityIndex city = CityIndex::Load(cityId).value();
    const CityIndex::Runway& runway = city.FindAirport(airportId)->runways.front();
    const Vec3 approach = Euler(runway.glideSlope, runway.heading, 0) * kForward;
    // Going back along the descending direction puts the aircraft on the glide path, 5 km out: at
    // 5 degrees that is about 436 m above the threshold. It starts level, and the pilot has to
    // begin the descent.
    LaunchAt(runway.start - approach * 5000.0f, runway.heading, 45);
    // The wheels take a moment to notice that they have left the ground.
    game.Run(1);
    EXPECT_TRUE(TestPilot(game).Land({runway.start, runway.end, runway.glideSlope}));
  }
}

TEST(Cities, TrafficKeepsToItsApronAcrossWorldShiftsAndLeavingTheAreaWarnsUntilTheTrainerIsBack) {
  Harness game;
  game.StartFlight({.spawn = "Runway 28"});
  TestPilot pilot(game);
  const TaxiRouteTruck* truck = Scene::Find<TaxiRouteTruck>();
  ASSERT_NE(truck, nullptr);
  // Without subtracting the offset, each world shift would look like a leap of the truck.
  Vec3 last = truck->Owner()->Position() - GameManager::WorldOffset();
  float driven = 0;
  pilot.interrupt = [&] {
    const Vec3 now = truck->Owner()->Position() - GameManager::WorldOffset();
    EXPECT_LT(Distance(now, last), 1);
    // The exchange hands back the previous position while storing the new one.
    driven += Distance(now, std::exchange(last, now));
    return false;
  };
  ASSERT_TRUE(pilot.TakeOff() && pilot.Hold({.track = 261, .height = 300}, 90));
  // Shows that the truck really moved; one that stood still would pass the check on leaps too.
  EXPECT_GT(driven, 400);
  EXPECT_EQ(GroundUnder(last)->collider->Owner()->Tag(), "Concrete");
  pilot.interrupt = {};

  // It leaves at a shallow angle, so that a gentle turn brings it back in time.
  const float edge = -CityIndex::Load("saintmartin")->flyableHalfSize;
  // The component is switched off while the trainer is inside the area, so the search has to
  // include disabled ones.
  const auto* guard = Scene::Find<CheckAirplanePosition>(Search::All);
  // At 60 m/s on a track of 350 the trainer drifts west at about 10 m/s and crosses the edge, 40 m
  // away, in roughly four seconds.
  LaunchAt({edge + 40, 300, 0}, 350, 60);
  const auto flyUntilWarning = [&](float track, bool warning, float limit) {
    // The comma operator steers on every call and then returns only the comparison, which ends the
    // flight once the warning is on or off as asked.
    return pilot.FlyUntil([&] { return pilot.Steer({.track = track, .height = 300}), guard->IsEnabled() == warning; },
                          limit);
  };
  ASSERT_TRUE(flyUntilWarning(350, true, 20));
  EXPECT_LT(pilot.State().position.x, edge);
  game.Run(0.5);
  EXPECT_THAT(game.State()["message"].AsText(), testing::HasSubstr("You're leaving"));
  ASSERT_TRUE(flyUntilWarning(45, false, 14));
  // Twenty more seconds unharmed show that the return stopped the countdown.
  EXPECT_TRUE(pilot.Hold({.track = 45, .height = 300}, 20));
  EXPECT_FALSE(pilot.Hold({.track = 270, .height = 300}, 120));
  // Tells this end apart from an ordinary crash, which would make Hold return false as well.
  EXPECT_TRUE(GameManager::instance->explodedOutsideMap);
}

TEST(Cities, EveryTowerCarriesABeaconThatTurnsFromDuskUntilDawn) {
  Harness game;
  GameManager::MenuConfigs.SetSkyHour(12);
  game.StartFlight();
  game.Run(1);
  std::vector<std::string> airports;
  std::vector<const Object*> lamps;
  // The lamps are dark at noon, so the search must not be limited to active objects.
  for (const NightSwitch* beacon : Scene::FindAll<NightSwitch>(Search::All)) {
    airports.push_back(beacon->Owner()->Parent()->Name());
    lamps.push_back(beacon->Owner()->Find("Lamps"));
  }
  // Grand Case and St Barts have no tower.
  ASSERT_THAT(airports, testing::UnorderedElementsAre("TNCM", "TQPF"));
  const auto lit = [&] { return std::ranges::count_if(lamps, [](const Object* lamp) { return lamp->IsActive(); }); };
  EXPECT_EQ(lit(), 0);

  GameManager::SetGameHour(22);
  game.Run(1);
  EXPECT_EQ(lit(), 2);
  const Vec3 before = lamps[0]->Right();
  game.Run(2);
  // 70 degrees in two seconds is 35 degrees per second, far enough below 180 for the angle to be
  // unambiguous.
  EXPECT_NEAR(Angle(before, lamps[0]->Right()), 70, 2);
  EXPECT_LT(Angle(lamps[0]->Forward(), kUp), 1) << "it turns about the vertical";

  GameManager::SetGameHour(9);
  game.Run(1);
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Cities, ATowerBlockIsACrashABridgeCanBeFlownUnderAndTheRooftopPadIsLevel) {
  Harness game;
  game.StartFlight({.city = "newyork", .airport = "KLGA", .spawn = "Runway 04"});
  const CityIndex city = CityIndex::Load("newyork").value();
  const Vec3 pad = city.FindLandmark("Manhattan Rooftop")->position;
  for (const Vec3& offset : {Vec3(0), Vec3(15, 0, 0), Vec3(0, 0, -15)})
    EXPECT_NEAR(GroundUnder(pad + offset)->point.y, pad.y, 0.02f);

  const CityIndex::Place& bridge = *city.FindLandmark("Verrazzano-Narrows Bridge");
  const float across = bridge.heading - 90;
  // Starts 100 m before the bridge and 35 m below its landmark, flying square to its heading. Four
  // seconds at 60 m/s cover 240 m, which takes it well out on the other side.
  LaunchAt(bridge.position + Euler(0, across, 0) * Vec3(0, -35, -100), across, 60);
  TestPilot pilot(game);
  pilot.clearance = 0;
  EXPECT_TRUE(pilot.Hold({.track = across, .height = 35}, 4));
  // Still being low shows that the trainer went beneath and was not set on top.
  EXPECT_LT(pilot.State().position.y, 60);

  const Vec3 tower = city.FindLandmark("432 Park Avenue")->position;
  // 80 m away and 40 m below the landmark's height, the wall is reached in under two seconds, well
  // within the four that are run.
  LaunchAt(tower + Euler(0, 29, 0) * Vec3(0, -40, -80), 29, 60);
  game.Run(4);
  EXPECT_TRUE(Harness::Aircraft()->destroyed);
  EXPECT_LT(pilot.State().position.y, tower.y) << "the wreck is not lifted onto the roof";
}

}  // namespace
}  // namespace kv::tool
