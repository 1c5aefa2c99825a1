/*
 * Flies whole flights from take-off to landing or wreck and checks the rules that hold across
 * them: smooth movement when the world shifts, revival after a crash, the limit on leaving the
 * area, and repeatability. Each flight runs in a Harness and is flown by a TestPilot. The pilot's
 * interrupt is called as it flies and serves both to take measurements and, by returning true, to
 * break off.
 */
#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "kvtool/pilot/test_pilot.h"
#include "session/game_manager.h"
#include "support/test_support.h"
#include "world/streaming/city_index.h"

namespace kv::tool {
namespace {

Strip Runway10() {
  const CityIndex city = CityIndex::Load("saintmartin").value();
  // The projection compares each runway's name with "10". The result is used unchecked, so the
  // airport has to have that runway.
  const auto& runway = *std::ranges::find(city.FindAirport("TNCM")->runways, "10", &CityIndex::Runway::name);
  return {runway.start, runway.end, runway.glideSlope};
}

TEST(FirstFlight, TheTrainerFliesACircuitAcrossWorldShiftsAndStopsOnTheRunway) {
  Harness game;
  game.StartFlight();
  TestPilot pilot(game);
  const Strip runway = Runway10();
  game.Run(3);
  ASSERT_TRUE(game.State()["on_ground"].AsBool());
  ASSERT_LT(Distance(pilot.State().position, runway.start), 150);

  int shifts = 0;
  GameManager::OnWorldOffsetChanged.SubscribeForever([&shifts](Vec3 /*offset*/) { ++shifts; });
  FlightState last = pilot.State();
  int64_t lastFrame = Time::Frame();
  float largestJump = 0;
  pilot.interrupt = [&] {
    const FlightState now = pilot.State();
    const float seconds =
        static_cast<float>(Time::Frame() - std::exchange(lastFrame, Time::Frame())) * game.FrameSeconds();
    // Compares the position with the one expected from the last velocity: at 50 m/s and 0.04 s the
    // aircraft should be 2 m further on. A shift that leaked into the reported position would
    // stand out as a jump.
    largestJump = std::max(largestJump, Distance(now.position, last.position + last.velocity * seconds));
    last = now;
    return false;
  };

  ASSERT_TRUE(pilot.TakeOff());
  ASSERT_TRUE(pilot.Establish({.track = 180, .height = 300}));
  ASSERT_TRUE(pilot.Land(runway));
  // Without several shifts on the way, the small jump below would prove nothing.
  EXPECT_GE(shifts, 5);
  EXPECT_LT(largestJump, 0.05f);
  EXPECT_TRUE(game.State()["on_ground"].AsBool());
  EXPECT_FALSE(game.State()["destroyed"].AsBool());
  EXPECT_EQ(game.Errors(), 0);
}

TEST(FirstFlight, TheSeaWrecksTheTrainerAndAReviveGoesBackTenSeconds) {
  Harness game;
  game.StartFlight({.spawn = "Runway 28"});
  TestPilot pilot(game);
  ASSERT_TRUE(pilot.TakeOff() && pilot.Establish({.track = 261, .height = 300}) &&
              pilot.Hold({.track = 261, .height = 300}, 15));
  KVAircraft& aircraft = *Harness::Aircraft();
  std::vector<Vec3> path;
  game.RunUntil(
      [&] {
        // Holds the elevator at 0.3 until the nose is 20 degrees down and then lets go, which
        // keeps the dive shallow.
        game.controls.elevator = pilot.State().pitch > -20 ? 0.3f : 0;
        // Recorded on every call up to the crash, so the last entry is where the aircraft was
        // wrecked.
        path.push_back(pilot.State().position);
        return aircraft.destroyed;
      },
      60);
  ASSERT_TRUE(aircraft.destroyed);
  EXPECT_EQ(aircraft.instrumentsManager->terrainHit.collider->Owner()->Tag(), "Water_Runways");
  const auto tenSeconds = static_cast<size_t>(RoundToInt(10 / game.FrameSeconds()));
  // Also protects the index below: the sizes are unsigned, and a shorter path would wrap round to
  // a huge number.
  ASSERT_GT(path.size(), tenSeconds);
  game.controls = {};
  game.Run(4);
  EXPECT_LT(pilot.State().position.y, 20) << "the wreck stays down";

  // Here this call brings the aircraft back, despite its name.
  aircraft.CrashAirplane(GameManager::WorldOffset(), false, false);
  // The ten seconds count from the crash, not from now: the four seconds run since then are not in
  // the path.
  EXPECT_LT(Distance(pilot.State().position, path[path.size() - 1 - tenSeconds]), 3);
  EXPECT_TRUE(pilot.Hold({.track = 261, .height = 300}, 0.5f));
  EXPECT_EQ(game.Errors(), 0);
}

TEST(FirstFlight, FifteenSecondsOutsideTheAreaWreckAnAircraftThatDoesNotTurnBack) {
  Harness game;
  game.StartFlight({.aircraft = "air_extreme", .spawn = "Runway 28"});
  TestPilot pilot(game);
  const float edge = -CityIndex::Load("saintmartin").value().flyableHalfSize;
  pilot.interrupt = [&] { return pilot.State().position.x < edge; };
  ASSERT_TRUE(pilot.TakeOff());
  // Hold has to fail here, because the interrupt breaks it off at the edge long before the 600
  // seconds are up.
  ASSERT_FALSE(pilot.Hold({.track = 270, .height = 300}, 600));
  pilot.interrupt = {};
  // A steeper bank makes the turn tight enough to be back before the time runs out.
  pilot.steepestBank = 70;
  // Forty seconds are well over the limit, so passing them means that the count has stopped.
  EXPECT_TRUE(pilot.Hold({.track = 100, .height = 300, .speed = 50}, 40)) << "turning back ends the count";

  pilot.FlyTo({edge - 1000, 300, pilot.State().position.z}, 0, 1000);
  EXPECT_TRUE(pilot.Hold({.track = 270, .height = 300}, 14));
  EXPECT_THAT(game.State()["message"].AsText(), testing::HasSubstr("You're leaving the simulation area"));
  // The 14 seconds before were still allowed; three more make 17 and pass the limit of fifteen.
  EXPECT_FALSE(pilot.Hold({.track = 270, .height = 300}, 3));
  EXPECT_TRUE(GameManager::instance->explodedOutsideMap);
  EXPECT_EQ(game.Errors(), 0);
}

TEST(FirstFlight, TheSameSeedAndInputsGiveTheSameStateHash) {
  const TemporaryFolder folder;
  const auto hashOfFlight = [&folder](uint64_t inputSeed) {
    const std::string file = folder.Path() + "/hash";
    // A process of its own gives each flight untouched global state. Its memory is not shared with
    // the caller, so the hash comes back through a file.
    RunAsNewProcess([&] {
      Harness game;
      game.StartFlight({.spawn = "Runway 28"});
      ASSERT_TRUE(TestPilot(game).TakeOff());
      Generator inputs(inputSeed);
      uint64_t hash = 0;
      for (int second = 0; second < 60; ++second) {
        // Values in braces are evaluated from left to right, so the random numbers are drawn in
        // the same order each time.
        game.controls = {inputs.Range(-0.4f, 0.4f), inputs.Range(-0.5f, 0.5f), inputs.Range(-1, 1), inputs.Value()};
        game.Run(1);
        // Feeding in the previous hash makes the result depend on all sixty states, so a
        // difference that later fades still shows.
        hash = StableHash(game.State().Dump(), hash);
      }
      ASSERT_TRUE(WriteFile(file, std::to_string(hash)));
    });
    return ReadFile(file).value();
  };
  const Bytes first = hashOfFlight(1);
  EXPECT_EQ(hashOfFlight(1), first);
  // Other inputs must give another hash; otherwise the equality above could come from a hash that
  // ignores the flight.
  EXPECT_NE(hashOfFlight(2), first);
}

}  // namespace
}  // namespace kv::tool
