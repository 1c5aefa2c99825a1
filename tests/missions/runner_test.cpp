/*
 * Checks how a mission runs its steps: instant and waiting ones, jumps, checkpoints, failure,
 * faulty data, the warning panel and the steps that set up the flight. Most tests write steps as
 * JSON, let some time pass and then end the waiting step by hand with OnModuleComplete, which
 * makes the mission go on. Checkpoints are put into a prepared mission before StartCustom, which
 * picks them up. Aircraft and checkpoint positions are world positions, while objects in the scene
 * also carry the world offset, so the tests add or subtract it when they compare.
 */
#include "engine/effects/line_renderer.h"
#include "hud/messages/hud_chat_box.h"
#include "missions/mission_feedback_ui.h"
#include "missions/staged_mission.h"
#include "missions/steps/autopilot_modules.h"
#include "missions/steps/scripting_modules.h"
#include "missions/steps/start_module.h"
#include "missions/steps/state_modules.h"
#include "world/weather/weather_manager.h"

namespace kv::tool {
namespace {

const std::string& kWait = StagedMission::kWait;
// Passed as soon as it is reached, for want of a time to wait.
const std::string kInstant = R"("TimeModule": {})";

TEST(MissionRunner, InstantStepsRunAtTheStartAndOnlyLaterOnesLeaveACheckpoint) {
  StagedMission game;
  Mission& mission = game.Begin({kInstant, kInstant, kWait, kWait, kWait, kWait});
  game.Run(2);
  // Both instant steps are over and the first waiting one, index 2, holds the mission. Getting
  // there as part of the start leaves no checkpoint.
  EXPECT_EQ(mission.index, 2);
  EXPECT_FALSE(mission.checkpoint);
  EXPECT_NEAR(Mission::MissionTime(), 2, 0.05);

  // A jump closes the step that was open and opens the new one, skipping those between. Unlike the
  // start, it records a checkpoint.
  mission.Jump(5);
  EXPECT_FALSE(game.Step(2).initialized);
  EXPECT_TRUE(game.Step(5).initialized);
  EXPECT_EQ(mission.checkpoint->index, 5);
  EXPECT_EQ(mission.checkpoint->aircraftPosition, GameManager::AircraftPosition());
}

TEST(MissionRunner, NeitherAFailedMissionNorAWreckCanWin) {
  StagedMission game;
  Preferences::SetString("MISSION_SELECTED_PREFAB", "Test");
  game.Begin({kWait}).OnMissionFailed(true);
  // Ending the only step would normally win the mission, but the failure came first and the
  // outcome stays.
  Mission::Instance->OnModuleComplete(false, false);
  EXPECT_EQ(game.State()["mission"]["outcome"], Data("failed"));

  game.Begin({kWait});
  game.Aircraft()->CrashAirplane(GameManager::WorldOffset(), true, true);
  Mission::Instance->OnModuleComplete(false, false);
  // The win is stored under MISSION_ and the selected prefab's name. A missing key shows that
  // nothing was written, not even a zero.
  EXPECT_FALSE(Preferences::HasKey("MISSION_Test"));

  // With the second argument false the crash does not stand in the way. The same mission can now
  // win, so the refused attempt above has not used it up.
  game.Aircraft()->CrashAirplane(GameManager::WorldOffset(), false, true);
  Mission::Instance->OnModuleComplete(false, false);
  EXPECT_EQ(Preferences::GetInt("MISSION_Test", 0), 1);
}

TEST(MissionRunner, ACheckpointInTheAirFliesOnEvenAfterAnAttemptThatEndedParked) {
  StagedMission game;
  const Vec3 place = GameManager::AircraftPosition() + Vec3(-3000, 400, 0);
  Mission& mission = game.Prepare({R"("StartModule": {"onAir": true})", kWait, kWait});
  // The velocity in a checkpoint is relative to the aircraft: 40 forward at a heading of 90
  // degrees becomes 40 along the world's x, as checked below.
  mission.checkpoint =
      std::make_shared<Mission::Checkpoint>(Mission::Checkpoint{2, place, {-1, 90, 0}, {0, 0, 40}, {}});
  mission.StartCustom();
  game.Run(0.2);
  EXPECT_EQ(mission.index, 2);
  EXPECT_LT(Distance(GameManager::AircraftPosition(), place), 10);
  EXPECT_NEAR(game.Body().Velocity().x, 40, 1);
}

TEST(MissionRunner, ACheckpointInTheAirTurnsToItsGateAndTakesBackItsThrottle) {
  // Restarted at a gate, the aircraft faces it; at any other step it keeps the heading that it had.
  const std::pair<std::string, float> cases[] = {{R"("WaypointModule": {})", 90}, {kWait, 0}};
  for (const auto& [step, heading] : cases) {
    SCOPED_TRACE(step);
    StagedMission game;
    const Vec3 place = GameManager::AircraftPosition() + Vec3(-3000, 400, 0);
    Mission& mission = game.Prepare({R"("StartModule": {"onAir": true})", kWait, step});
    game.Step(2).Owner()->SetPosition(place + GameManager::WorldOffset() + Vec3(2000, 0, 0));
    mission.checkpoint =
        std::make_shared<Mission::Checkpoint>(Mission::Checkpoint{2, place, {-1, 0, 0}, {0, 0, 40}, {}, 0.35f});
    // Full throttle beforehand, so that the 0.35 found afterwards can only come from the
    // checkpoint.
    game.Hud().slideThrottle->SetValue(1);
    mission.StartCustom();
    // One frame is all the restart gets: heading, speed and throttle must be right at once, not
    // approached over time.
    game.Frame();
    // DeltaAngle keeps a heading such as 359.9 close to 0.
    EXPECT_NEAR(std::abs(DeltaAngle(game.Aircraft()->Owner()->Angles().y, heading)), 0, 0.5);
    EXPECT_NEAR(game.Number("speed"), 40, 1);
    EXPECT_FLOAT_EQ(game.Hud().slideThrottle->Value(), 0.35f);
    EXPECT_NEAR(game.Aircraft()->Channel(KVControllerSurface::THROTTLE), 0.35f, 0.01f);
  }
}

TEST(MissionRunner, FaultyStepsAreLoggedAndPassedOver) {
  Harness game;
  game.StartFlight();
  const ErrorLog log;
  // In order: an unknown component, a message without a text, a good message, a camera index out
  // of range, a waypoint that does not exist and a vehicle whose parent holds no path. The mission
  // has to get through the first five and stop at the last.
  Mission& mission = *Build(R"({"components": {"Mission": {}}, "children": [
      {"components": {"Juggle": {}}}, {"components": {"MessageModule": {}}},
      {"components": {"MessageModule": {"text": "a [b]c"}}}, {"components": {"SetGameCameraModule": {"cameraIndex": 99}}},
      {"components": {"WaypointValidatorModule": {"targetWaypoint": "../Nothing"}}},
      {"name": "Last", "components": {"LandingOnVehicleModule": {"vehiclePrefab": "vehicles/bus", "pathParent": "."}}}]})",
                            GameManager::TerrainTransform)
                          ->Get<Mission>();
  mission.StartCustom();
  // The one message with a text is read first.
  game.Run(1 + HUDChatBox::ReadingSeconds("a"));
  EXPECT_EQ(mission.CurrentModule()->Owner()->Name(), "Last");
  EXPECT_THAT(log.Lines(), testing::Contains("Nenhum Path encontrado. Verifique o modulo Landing On Vehicle."));
  // The last step stays open, and its error must be logged once and not again in each frame.
  const size_t lines = log.Lines().size();
  game.Run(1);
  EXPECT_EQ(log.Lines().size(), lines);
}

TEST(MissionRunner, TheWarningsKeepALineForEachStepAndTheOldestLeavesFirst) {
  StagedMission game;
  MissionFeedbackUI& panel = *game.Begin({kWait}).Feedback;
  // The seconds until the oldest line leaves, set here so that the times below do not hang on the
  // default.
  panel.shiftMessageTimer = 2;
  const auto senders = [&] {
    std::vector<int> ids;
    for (const MissionFeedbackMessage& each : panel.messageList) ids.push_back(each.senderID);
    return ids;
  };
  panel.AddMessage({1, "Set the power to idle."});
  panel.AddMessage({2, "You are too low. Stay above 500 feets"});
  game.Run(1);
  // Sender 1 already has a line. It is replaced, and the new text goes to the end, which makes
  // sender 2 the oldest.
  panel.AddMessage({1, "You must be at FULL power."});
  EXPECT_EQ(panel.uiText->text, "You are too low. Stay above 500 feets\nYou must be at FULL power.");
  EXPECT_TRUE(panel.uiText->IsEnabled() && panel.backgroundImage->IsEnabled());

  // A new warning puts off the next departure.
  game.Run(1.9);
  // The last warning came at 1 s, so the next departure is due at 3 s. At 2.9 s both are there, at
  // 3.1 s sender 2 has left, and at 5.1 s the panel is empty.
  EXPECT_EQ(senders(), (std::vector{2, 1}));
  game.Run(0.2);
  EXPECT_EQ(senders(), std::vector{1});
  game.Run(2);
  EXPECT_THAT(senders(), testing::IsEmpty());
  EXPECT_FALSE(panel.uiText->IsEnabled() || panel.backgroundImage->IsEnabled());
}

TEST(MissionRunner, TheDevelopersRouteRunsFromTheStartThroughTheWaypointsForTenSeconds) {
  StagedMission game;
  Mission& mission = game.Prepare(
      {R"("WaypointModule": {})", R"("StartModule": {})", kWait, R"("WaypointModule": {})", R"("WaypointModule": {})"});
  for (const auto& [step, offset] :
       {std::pair{0, Vec3(-50, 0, 0)}, {1, Vec3(0, 0, 10)}, {3, Vec3(300, 40, 0)}, {4, Vec3(300, 40, 900)}}) {
    game.Move(step, offset);
  }
  // StartCustom is not called in this test, so the list of steps is brought up to date by hand
  // before the route is drawn from it.
  mission.UpdateList();
  mission.DebugWaypoints();
  const Object* route = Scene::FindObject("Route");
  ASSERT_TRUE(route);
  const LineRenderer& line = *route->Get<LineRenderer>();
  EXPECT_EQ(line.color, (Color{1, 0, 0, 1}));
  // The waypoint before the start is no part of the route.
  const std::array routeSteps = {1, 3, 4};
  ASSERT_EQ(line.points.size(), routeSteps.size());
  for (size_t corner = 0; corner < routeSteps.size(); ++corner) {
    // The line's points are local to the route object and must be transformed before they are
    // compared with the steps.
    EXPECT_LT(Distance(route->TransformPoint(line.points[corner]), game.Step(routeSteps[corner]).Owner()->Position()),
              0.01f);
  }
  game.Run(9.9);
  EXPECT_TRUE(Scene::FindObject("Route"));
  game.Run(0.2);
  EXPECT_FALSE(Scene::FindObject("Route"));
}

TEST(MissionSetUp, AStartInTheAirGetsUpToSpeedByMassAndDefaultsTheWeather) {
  StagedMission game;
  // The two masses lie on either side of a limit at 50000, where the target speed jumps from 70.7
  // to 111.8.
  for (const auto& [mass, speed] : {std::pair(49999.0f, 70.7f), std::pair(50000.0f, 111.8f)}) {
    game.Body().mass = mass;
    // Both passes share one aircraft. Without this the second would begin with the speed reached
    // in the first.
    game.Body().SetVelocity({});
    Mission& mission = game.Prepare({R"("StartModule": {"onAir": true})", kWait});
    game.Move(0, {0, 500, 0});
    const Vec3 place = game.Step(0).Owner()->Position() - GameManager::WorldOffset();
    // An hour other than the default, so that the 10 expected below shows that the start has set
    // it.
    GameManager::SetGameHour(3);
    mission.StartCustom();
    EXPECT_LT(Distance(GameManager::AircraftPosition(), place), 3);
    // The component that speeds the aircraft up takes itself off when it is done, so its absence
    // marks the end.
    EXPECT_TRUE(game.RunUntil([&] { return !game.Aircraft()->Get<VTAccelerateAirplane>(); }, 1));
    // With the tolerance this accepts from 0.5 below the target speed to 5.5 above it, room for an
    // overshoot.
    EXPECT_NEAR(Length(game.Body().Velocity()), speed + 2.5f, 3);
    EXPECT_EQ(GameManager::GameHour(), 10);
  }
  game.Begin({R"("WeatherModule": {"Weather": "Foggy", "DateHour": 21})", R"("StartModule": {})", kWait});
  // A weather step ahead of the start keeps its own hour: the default of 10 must not replace the
  // 21.
  EXPECT_EQ(GameManager::GameHour(), 21);
  EXPECT_EQ(Scene::Find<WeatherManager>()->Preset, WeatherPreset::Foggy);
}

TEST(MissionSetUp, TheAutopilotLocksALevelNoseAtOnceAndARaisedOneWhenItComesDown) {
  StagedMission game;
  // 5 degrees counts as level enough. 350 is the same as -10, a raised nose, for which the step
  // has to wait.
  for (const float pitch : {5.0f, 350.0f}) {
    // Kinematic, so that physics does not change the pitch that is set by hand.
    game.Body().SetKinematic(true);
    game.Aircraft()->Owner()->SetAngles({pitch, 0, 0});
    Mission& mission = game.Begin({R"("AutopilotStartModule": {})", kWait, R"("AutopilotStopModule": {})", kWait});
    game.Frame();
    // The step stays open only as long as it waits for the nose. As soon as the lock is on, it is
    // over and the mission goes on to the wait step.
    EXPECT_EQ(game.Step(0).initialized, pitch > 10);
    EXPECT_EQ(game.Body().constraints, pitch > 10 ? 0 : 16);
    game.Aircraft()->Owner()->SetAngles({0.5f, 0, 0});
    game.Frame();
    EXPECT_FALSE(game.Step(0).initialized);
    EXPECT_EQ(game.Body().constraints, 16);
    // Leaves the wait step, so that AutopilotStopModule runs and takes the lock off again.
    mission.OnModuleComplete(false, false);
    EXPECT_EQ(game.Body().constraints, 0);
  }
  game.Body().SetKinematic(false);
  game.Begin({R"("AutopilotStartModule": {"behavior": "EndingCinematic"})", kWait});
  EXPECT_GT(GameManager::AircraftPosition().y, 2900);
  EXPECT_EQ(game.Body().constraints, 80);
}

TEST(MissionSetUp, AnEngineFailureIsThereAfterARestartOnlyFromItsStepOn) {
  StagedMission game;
  const std::vector<std::string> steps = {kWait, R"("SetEngineStateModule": {"state": "Fire"})", kWait};
  // A negative value stands for no fire, so zero already counts as burning.
  const auto burns = [&] { return game.Aircraft()->damageManager->engineOnFire >= 0; };
  // The second round is the restart. The fire of the first must be gone at its beginning and come
  // back only when its step is reached.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Mission& mission = game.Begin(steps);
    EXPECT_FALSE(burns());
    mission.OnModuleComplete(false, false);
    EXPECT_TRUE(burns());
    // The button cannot be used while the failure is the mission's doing, and failing the mission
    // gives it back.
    EXPECT_FALSE(game.Hud().failureButtons.engineFire.button->interactable);
    mission.OnMissionFailed(true);
    EXPECT_TRUE(game.Hud().failureButtons.engineFire.button->interactable);
  }
}

TEST(MissionSetUp, StepsSetTheCameraTheThrottleAndTheLock) {
  StagedMission game;
  Mission& mission = game.Begin({R"("SetGameCameraModule": {"cameraIndex": 2})",
                                 R"("SetUserInputModule": {"targetInput": "THROTTLE", "value": 0.6})",
                                 R"("SetUserInputModule": {"targetInput": "RUDDER", "value": 1})",
                                 R"("ToggleUserInputModule": {"userInputState": "Disabled"})", kWait,
                                 R"("ToggleUserInputModule": {"userInputState": "Enabled"})", kWait});
  game.Run(0.2);
  EXPECT_NE(game.State()["camera"], Data("Follow"));
  // The throttle keeps its 0.6 after the lock that follows, while the rudder reads 0 in spite of
  // its step.
  EXPECT_FLOAT_EQ(game.Aircraft()->Channel(KVControllerSurface::THROTTLE), 0.6f);
  EXPECT_EQ(game.Aircraft()->Channel(KVControllerSurface::RUDDER), 0);
  EXPECT_FALSE(game.Offers("Levers/Throttle"));
  mission.OnModuleComplete(false, false);
  game.Frame();
  EXPECT_TRUE(game.Offers("Levers/Throttle"));
}

TEST(MissionScripting, ATimerActsLaterAndADesktopActionNever) {
  StagedMission game;
  Mission& mission =
      game.Begin({R"("InstantiateObjectModule": {"isAiAircraft": true, "aircraftName": "air_grob_AI"})",
                  R"("PCActionModule": {"action": {"target": "../0", "call": "DestroyObject"}})",
                  R"("TimerModule": {"time": 2, "autoStart": false,
                                                    "onTimer": {"target": "../0", "call": "DestroyObject"}})",
                  kWait, R"("InvokeActionModule": {"action": {"target": "../2", "call": "StartTimer"}})", kWait});
  const auto& aircraft = GameManager::instance->allAircraftsOnScene;
  game.Step(0).Owner()->SetLocalPosition({});
  game.Run(3);
  // The player and the new aircraft. 3 s is more than the timer's 2 s, so neither the desktop
  // action nor the timer, which has not been started, has destroyed it.
  EXPECT_EQ(aircraft.size(), 2u);
  // The next step calls StartTimer on step 2. The 2 s count from here: at 1.9 s the aircraft is
  // still there, at 2.1 s it is gone.
  mission.OnModuleComplete(false, false);
  game.Run(1.9);
  EXPECT_EQ(aircraft.size(), 2u);
  game.Run(0.2);
  EXPECT_EQ(aircraft.size(), 1u);
  EXPECT_FALSE(game.Step<InstantiateObjectModule>(0).instantiated);
}

}  // namespace
}  // namespace kv::tool
