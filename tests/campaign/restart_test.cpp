/*
 * Flies a mission up to a chosen step, restarts it from the pause menu and flies it to the end.
 */
#include <gtest/gtest.h>

#include "bake/content.h"
#include "kvtool/missions/mission_pilot.h"
#include "missions/mission.h"

namespace kv::tool {
namespace {

TEST(Campaign, AMissionThatBeganInTheAirRestartsOnTheRunwayWithItsGearDown) {
  const std::string file = "missions/commercial_5.json";
  const bake::MissionFile lukla = bake::LoadMissionFile(bake::ReadContent(file), file);
  Harness game;
  game.StartFlight({.aircraft = lukla.aircraft.front(), .mission = lukla.Name()});
  MissionPilot arrival(game, lukla);
  arrival.stopWhen = [] { return Mission::Instance->CurrentModule()->Owner()->Name() == "Over the Edge"; };
  ASSERT_FALSE(arrival.Fly());

  // Lets go of whatever the pilot last held before the menu is used.
  game.controls = {};
  game.Run(1);
  game.Tap("Buttons/Pause");
  game.Run(0.6);
  game.Tap("Checkpoint");
  game.Run(0.3);
  game.UntilFlight();

  EXPECT_EQ(Mission::Instance->CurrentModule()->Owner()->Name(), "Over the Edge");
  EXPECT_EQ(game.State()["gear"].AsText(), "OPEN");
  // Needs a new pilot, because the first one's stopWhen would hold again at once.
  EXPECT_TRUE(MissionPilot(game, lukla).Fly());
}

}  // namespace
}  // namespace kv::tool
