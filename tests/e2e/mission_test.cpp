/*
 * Flies lessons with an automatic pilot, makes them fail or interrupts them on purpose, and checks
 * that a checkpoint brings back a flight that can still be won. FlyUntilTold stops at a known
 * message and returns the step, the test then spoils the flight, and ExpectRestartAt compares the
 * restarted flight with that step and the stored checkpoint. Wins flies the rest.
 */
#include <algorithm>

#include "hud/hud_flight.h"
#include "kvtool/missions/mission_pilot.h"
#include "missions/mission.h"

namespace kv::tool {
namespace {

// The number has to exist among the private missions, because the search result is dereferenced
// unchecked. The lesson is returned as a copy, since the list ends with the call.
bake::MissionFile Lesson(int number) {
  const std::vector<bake::MissionFile> missions = bake::ReadMissionFiles();
  return *std::ranges::find_if(missions, [number](const bake::MissionFile& each) {
    return each.category == MissionCategory::Private && each.number == number;
  });
}

/// A lesson of the flight school, with the test pilot at hand.
class LessonFlight : public HudFlight {
 public:
  explicit LessonFlight(const bake::MissionFile& lesson, HarnessOptions options = {})
      : HudFlight({.aircraft = lesson.aircraft.front(), .mission = lesson.Name()}, std::move(options)),
        lesson_(lesson) {}

  /// Flies until the message box shows this, and returns the running step.
  int FlyUntilTold(std::string_view words) {
    MissionPilot pilot(*this, lesson_);
    pilot.stopWhen = [&] { return State()["message"].AsText().find(words) != std::string::npos; };
    // Fly returns false when stopWhen ends it, so a lesson that runs to a win without the message
    // fails here.
    EXPECT_FALSE(pilot.Fly());
    return Mission::Instance->index;
  }
  bool Announces(std::string_view title, double limit = 15) {
    return RunUntil([&] { return Shows(title); }, limit);
  }
  bool Wins() { return MissionPilot(*this, lesson_).Fly() && Announces("MISSION ACCOMPLISHED"); }
  void ExpectRestartAt(std::string_view button, int step) {
    // Copied before the tap, because the restart may replace the mission it belongs to. The
    // controls are let go first, so that the old inputs don't steer the restarted flight.
    const Mission::Checkpoint checkpoint = *Mission::Instance->checkpoint;
    controls = {};
    Tap(button);
    EXPECT_EQ(State()["mission"]["step"], Data(step));
    EXPECT_TRUE(State()["mission"]["outcome"].IsNull());
    EXPECT_LT(Distance(GameManager::AircraftPosition(), checkpoint.aircraftPosition), 10);
    EXPECT_NEAR(Number("speed"), Length(checkpoint.aircraftVelocity), 2);
  }

 private:
  bake::MissionFile lesson_;
};

TEST(MissionFlight, ACrashFailsItAndTheCheckpointLeadsOnToAWin) {
  LessonFlight game(Lesson(5));
  const int step = game.FlyUntilTold("the runway is yours");
  // Full forward elevator puts the nose down into the ground.
  game.controls.elevator = 1;
  ASSERT_TRUE(game.Announces("MISSION FAILED", 60));
  EXPECT_TRUE(game.Aircraft()->destroyed);
  EXPECT_FALSE(Preferences::HasKey("MISSION_" + Lesson(5).Name()));

  game.ExpectRestartAt("Failed/Checkpoint", step);
  game.Run(1);
  EXPECT_LT(game.Number("rpm"), 100) << "the engine stays failed";
  EXPECT_TRUE(game.Wins());
}

TEST(MissionFlight, AFailedCheckFailsItAndTheCheckpointLeadsOnToAWin) {
  LessonFlight game(Lesson(2));
  const int step = game.FlyUntilTold("which is south");
  TestPilot pilot(game);
  pilot.clearance = 0;
  bool warned = false;
  pilot.interrupt = [&] {
    // Latched, because the label may show something else by the time the mission fails.
    warned = warned || game.TextOf("Feedback/Label").starts_with("You are too low");
    return Mission::Instance->HasFailed();
  };
  pilot.Hold({.track = 100, .height = 100}, 200);
  EXPECT_TRUE(warned);
  ASSERT_TRUE(game.Announces("MISSION FAILED"));
  // The mission failed by its own rule and not through a crash.
  EXPECT_FALSE(game.Aircraft()->destroyed);

  game.ExpectRestartAt("Failed/Checkpoint", step);
  EXPECT_TRUE(game.Wins());
}

TEST(MissionFlight, TheFirstLessonIsWonWithoutBankingPastTwentyDegrees) {
  const bake::MissionFile lesson = Lesson(1);
  LessonFlight game(lesson);
  MissionPilot pilot(game, lesson);
  pilot.LimitBank(20);
  float steepest = 0;
  pilot.stopWhen = [&] {
    // Used as a probe that runs along with the flight: it always returns false and so never stops
    // the pilot. Banks to both sides count, but only in the air.
    if (!game.State()["on_ground"].AsBool()) steepest = std::max(steepest, std::abs(game.Number("bank")));
    return false;
  };
  EXPECT_TRUE(pilot.Fly());
  EXPECT_LE(steepest, 20);
  // Guards against a pass by a flight that hardly banked at all.
  EXPECT_GT(steepest, 10) << "it turned";
}

TEST(MissionFlight, ThePauseScreenGoesBackToACheckpointOnTheGround) {
  LessonFlight game(Lesson(1));
  const int step = game.FlyUntilTold("cleared for take-off");
  game.controls = {.throttle = 1.0f};
  // Rolls away from the checkpoint, so that the restart has a position and a speed to put back.
  game.Run(3);
  game.controls.throttle = 0;
  game.Run(0.2);
  game.controls = {};
  game.Frame();
  game.Tap("Buttons/Pause");
  game.ExpectRestartAt("Mission Only/Checkpoint", step);
  EXPECT_TRUE(game.Wins());
}

}  // namespace
}  // namespace kv::tool
