/*
 * Crashes on purpose at a step that involves vehicles, restarts from the checkpoint and lets a
 * pilot fly the mission to its end. Cases run in processes of their own, so a crashed flight
 * leaves no state behind for the next.
 */
#include <algorithm>

#include "kvtool/missions/mission_pilot.h"
#include "missions/mission.h"
#include "support/test_support.h"

namespace kv {
namespace {

TEST(SortieRestart, ACrashAmongVehiclesCanBeFlownAgainFromItsCheckpoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"State Visit", "Escorting"}, {"State Visit", "Enemy Group"}, {"Catch the Bus", "Landing On Vehicle"}};
  for (const auto& [title, kind] : cases) {
    SCOPED_TRACE(kind);
    RunAsNewProcess([title = title, kind = kind] {
      const auto files = bake::ReadMissionFiles();
      const bake::MissionFile& file = *std::ranges::find(files, title, &bake::MissionFile::title);
      tool::Harness game;
      game.StartFlight({.aircraft = file.aircraft.front(), .mission = file.Name()});
      tool::MissionPilot first(game, file);
      // Ends the first flight as soon as a step of the wanted kind is current.
      first.stopWhen = [kind] { return Mission::Instance->CurrentModule()->moduleName == kind; };
      first.Fly();
      const int step = Mission::Instance->index;

      game.controls = {.elevator = 0.4f, .throttle = 1};
      ASSERT_TRUE(game.RunUntil([] { return tool::Harness::FindWidget("MISSION FAILED").has_value(); }, 120));
      // Let go before the restart, or the inputs that caused the crash would still be held in the
      // new attempt.
      game.controls = {};
      game.Run(3);
      game.Tap("Checkpoint");
      ASSERT_TRUE(game.RunUntil([] { return !Mission::Instance->HasFailed(); }, 5));
      EXPECT_EQ(Mission::Instance->index, step);
      // A new pilot takes over at the checkpoint's step and has to finish from there.
      EXPECT_TRUE(tool::MissionPilot(game, file).Fly());
      EXPECT_EQ(game.Errors(), 0);
    });
  }
}

}  // namespace
}  // namespace kv
