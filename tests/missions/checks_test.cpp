/*
 * Flies short missions written as JSON steps and checks the steps that judge or guide the player:
 * limits and timers, warnings, turbulence, waypoints and the corridor. Prepare builds a mission so
 * that steps can be moved before StartCustom runs it, while Begin hands back one that is already
 * running. Results are read from the mission's index, its failure flag and time, and from the
 * texts on the screen. The unit system is shared by the whole game, so tests that read a unit set
 * it first.
 */
#include "missions/mission_feedback_ui.h"
#include "missions/staged_mission.h"
#include "missions/steps/input_module.h"
#include "missions/steps/path_display_module.h"
#include "missions/steps/turbulence_module.h"

namespace kv::tool {
namespace {

using Units = MenuConfiguration::MeasurementSystems;
const std::string& kWait = StagedMission::kWait;

TEST(MissionChecks, EachPassesOrFailsOnTime) {
  // One step and its expected verdict. The step is put distance metres from the aircraft along z,
  // and seconds is the mission time at which it must pass or fail.
  struct Case {
    std::string step;
    float distance;
    float seconds;
    bool passes;
  };
  const std::string zone = R"(, "SphereCollider": {"radius": 30, "isTrigger": true})";
  // Pairs of cases sit just inside and just outside a limit. CheckArea names no radius here, and
  // 99 m passes while 101 m fails, which pins its default at about 100 m.
  const std::vector<Case> cases = {
      {R"("CheckArea": {"successTime": 2, "failTime": 1})", 99, 2, true},
      {R"("CheckArea": {"successTime": 2, "failTime": 1})", 101, 1, false},
      {R"("CheckDistanceFromWaypoint": {"FailTime": 1.5})", 2001, 1.5f, false},
      {R"("FlyUnderModule": {"maxAltitude": 50, "missionTime": 2, "maxTimeWrongPosition": 1})", 0, 2, true},
      {R"("FlyOverModule": {"minAltitude": 50, "missionTime": 2, "maxTimeWrongPosition": 1})", 0, 1, false},
      {R"("WaitForPermissionModule": {"waitTime": 2, "maxDistance": 20, "maxTimeWrongPosition": 1})", 19, 2, true},
      {R"("WaitForPermissionModule": {"waitTime": 2, "maxDistance": 20, "maxTimeWrongPosition": 1})", 21, 1, false},
      {R"("InputModule": {"input": "OnGround", "conditionalOperator": "Equal", "value": 1, "successTime": 2})", 0, 2,
       true},
      {R"("InputModule": {"input": "Airspeed", "value": 10, "failTime": 1})", 0, 1, false},
      {R"("LostPeopleModule": {"FailTime": 1})" + zone, 500, 1, false}};
  StagedMission game;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.step);
    // The wait step gives the mission somewhere to go: a pass shows as index 1 with the mission
    // still open.
    Mission& mission = game.Prepare({each.step, kWait});
    game.Move(0, {0, 0, each.distance});
    mission.StartCustom();
    // Stops at the first verdict of either kind, so missionTime below is the moment of that
    // verdict. The 5 s cap is longer than the slowest case, which takes 2 s.
    game.RunUntil([&] { return mission.index > 0 || mission.HasFailed(); }, 5);
    EXPECT_EQ(mission.HasFailed(), !each.passes);
    EXPECT_NEAR(mission.missionTime, each.seconds, 0.1);
  }
}

TEST(MissionChecks, ProgressAndWarningsAreInThePlayersUnits) {
  StagedMission game;
  GameManager::MenuConfigs.SetMesurementSystem(Units::Metric);
  game.Begin({R"("CheckArea": {"successTime": 10})"});
  game.Run(3.5);
  EXPECT_EQ(game.Message(), "Success Timer: \n3s  / 10s\n0m  / 100m ");

  // The two persistent steps let the mission go on and keep warning, so their lines appear
  // together while the throttle step holds the mission and shows its progress.
  Mission& mission = game.Begin(
      {R"("InputModule": {"input": "Airspeed", "value": 100, "persist": true, "failTime": 60})",
       R"("InputModule": {"input": "Altitude", "conditionalOperator": "Between", "minValue": 900, "maxValue": 1100,
                          "persist": true, "failTime": 60})",
       R"("InputModule": {"input": "Throttle", "value": 0.5, "showProgress": true, "progressText": "Power %v%PCPress W"})",
       R"("StopPersistentModule": {})", kWait});
  game.Run(3.2);
  // %v has become the current value, and the part of the text from %PC on is not shown.
  EXPECT_EQ(game.Message(), "Power 0.0");
  // The steps count in miles per hour and feet. 100 MPH is 160.9 KM/H and appears as 160. The
  // middle of 900 and 1100 feet is 1000, or 304.8 meters, and appears as 304: fractions are cut
  // off, not rounded.
  EXPECT_EQ(game.TextOf("Feedback/Label"),
            "You are too slow. Keep your airspeed above 160 KM/H\nKeep your altitude close to 304 meters");
  GameManager::MenuConfigs.SetMesurementSystem(Units::Imperial);
  game.Run(3);
  EXPECT_EQ(game.TextOf("Feedback/Label"),
            "You are too slow. Keep your airspeed above 100 MPH\nKeep your altitude close to 1000 feets");
  // Ends the throttle step, so that StopPersistentModule runs next and the two warnings die out.
  mission.OnModuleComplete(false, false);
  game.Run(6);
  EXPECT_FALSE(game.Shows("Feedback/Label"));
}

TEST(MissionChecks, TurbulencePushesUntilItIsStopped) {
  StagedMission game;
  Mission& mission = game.Begin({R"("TurbulenceModule": {})", kWait});
  game.Run(0.1);
  const Vec3 gust = game.Step<TurbulenceModule>(0).turbulenceForce;
  EXPECT_GT(Length(gust), 0);
  // Allows mass / 25 on each of the three axes, and the longest vector within that cube is sqrt(3)
  // times as long. A mass of 50000 gives 2000 per axis and at most about 3464.
  EXPECT_LE(Length(gust), std::sqrt(3.0f) * game.Body().mass / 25);
  mission.ClearPersistent();
  game.Run(3);
  // The force is compared exactly: had the step still been drawing gusts, the value would have
  // changed in these 3 s.
  EXPECT_EQ(game.Step<TurbulenceModule>(0).turbulenceForce, gust);
}

TEST(MissionRoute, TheMarkerAndTheGuideGoFromWaypointToWaypoint) {
  StagedMission game;
  const std::string waypoint = R"("WaypointModule": {})";
  Mission& mission = game.Prepare({R"("PathDisplayModule": {})", waypoint, waypoint, kWait});
  // The waypoint counts as reached at about 80 m. At 80.5 m the mission stays on it, and at 79.5 m
  // it goes on to the next.
  game.Move(1, {0, 0, 80.5f});
  game.Move(2, {900, 0, 0});
  mission.StartCustom();
  game.Run(1);
  EXPECT_EQ(mission.index, 1);
  game.Move(1, {0, 0, 79.5f});
  game.Run(1);
  const Vec3 here = GameManager::AircraftPosition();
  EXPECT_LT(Distance(game.State()["mission"]["target"].AsVec3(), here + Vec3(900, 0, 0)), 1);
  // The guide flies ahead of the aircraft, 300 m towards the waypoint that is 900 m away. Its
  // scene position has to lose the world offset before it can be compared with the aircraft's.
  EXPECT_LT(Distance(PathDisplayer::instance->Owner()->Position() - GameManager::WorldOffset(), here + Vec3(300, 0, 0)),
            15);

  mission.OnModuleComplete(false, false);
  mission.ToggleShowWaypointTarget(true);
  // The wait step has no place to mark, so there is no target even with the marker switched on.
  EXPECT_TRUE(game.State()["mission"]["target"].IsNull());
}

TEST(MissionRoute, TheCorridorIsSpokenOfOnceForEachErrorAndItsHeightInThePlayersUnit) {
  struct Case {
    Vec3 corridor;
    Units units;
    std::string text;
  };
  StagedMission game;
  const float height = GameManager::AircraftPosition().y;
  // Adding 300.1 - height puts the corridor at 300.1 m whatever the start height is. That is 984.6
  // feet, hence the 984. Sideways, the waypoint is 200 m off and 1000 m ahead, a bearing of 11.3
  // degrees on one side and 348.7 on the other, shown as 11 and 348.
  const std::vector<Case> cases = {
      {{0, 300.1f - height, 0}, Units::Metric, "You're a little too low, Climb to 300 meters."},
      {{0, 300.1f - height, 0}, Units::Imperial, "You're a little too low, Climb to 984 feets."},
      {{200, 0, 0}, Units::Metric, "You're going too much to the left, Turn right to 11 degrees."},
      {{-200, 0, 0}, Units::Metric, "You're going too much to the right, Turn left to 348 degrees."}};
  for (const Case& each : cases) {
    GameManager::MenuConfigs.SetMesurementSystem(each.units);
    Mission& mission =
        game.Prepare({R"("WaypointValidatorModule": {"targetWaypoint": "../1"})", R"("WaypointModule": {})"});
    // The corridor runs from this step to the waypoint, and the aircraft is level with its middle.
    game.Move(0, each.corridor + Vec3(0, 0, -1000));
    game.Move(1, each.corridor + Vec3(0, 0, 1000));
    mission.StartCustom();
    game.Run(3.2);
    EXPECT_EQ(game.Message(), each.text);
    game.Run(9);
    EXPECT_EQ(game.Message(), "");
    EXPECT_FALSE(mission.HasFailed());
  }
}

}  // namespace
}  // namespace kv::tool
