/*
 * Flies the game through its touch controls and compares what the HUD shows with the state of the
 * aircraft behind it. Cruise, DiveUntilTheReviveIsOffered and WatchVideo build on each other: the
 * first reaches level flight, the second crashes out of it, and the third plays a video from the
 * panel that comes up. The seconds passed to Run and Hold are part of what is checked, so changing
 * one shifts the expected numbers. What must outlive a flight is read from GameManager, or from a
 * profile folder shared by two processes.
 */
#include "aircraft/systems/kv_auto_pilot.h"
#include "engine/audio/audio_source.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"
#include "hud/controls/hud_camera.h"
#include "hud/hud_flight.h"
#include "hud/instruments/damage_viewer_controller.h"
#include "hud/screens/top_bar_menu.h"
#include "kvtool/gallery/hud_tour.h"
#include "kvtool/pilot/test_pilot.h"
#include "menus/menu_audio_manager.h"
#include "services/kv_ads.h"
#include "support/layout_check.h"

namespace kv::tool {
namespace {

constexpr const char* kCloseVideo = "AdProvider/Ad/Card/Close";

/// Takes off, and lets go of everything in level flight.
void Cruise(HudFlight& game, const Course& course = {.track = 230, .height = 300}) {
  TestPilot pilot(game);
  // Each of the three needs the one before it, so the && stops at the first that fails.
  ASSERT_TRUE(pilot.TakeOff() && pilot.Establish(course) && pilot.Hold(course, 15));
  game.controls = {};
  // One frame carries the empty controls into the game before the caller does anything else.
  game.Frame();
}

// Pushes the nose to about 20 degrees below the horizon and then only keeps it there, until the
// aircraft is destroyed or 90 seconds have passed. The condition passed to RunUntil also does the
// steering.
void DiveUntilTheReviveIsOffered(HudFlight& game) {
  ASSERT_TRUE(game.RunUntil(
      [&] {
        game.controls.elevator = game.Number("pitch") > -20 ? 0.3f : 0;
        return game.Aircraft()->destroyed;
      },
      90));
  game.controls = {};
  // The offer is due about five seconds after the crash: still absent at 4.8, present at 5.2.
  game.Run(4.8);
  EXPECT_FALSE(game.Shows("REVIVE NOW!"));
  game.Run(0.4);
  ASSERT_TRUE(game.Shows("REVIVE NOW!"));
}

// Closes the video only if its close button is showing after the given time. The tests below count
// 6 seconds as too short to earn a reward and 11 as enough.
void WatchVideo(HudFlight& game, std::string_view button, double seconds) {
  game.Tap(button);
  game.Run(seconds);
  if (game.Shows(kCloseVideo)) game.Tap(kCloseVideo);
  game.Run(0.5);
}

TEST(Hud, EachAutopilotHoldIsEngagedFromItsDrawerAndFlown) {
  HudFlight game({.aircraft = "leerjet_45", .spawn = "Runway 28"});
  game.Tap("Buttons/Pause");
  game.Tap("Steering/Stick");
  game.Tap("Resume");
  Cruise(game, {.track = 110, .height = 700, .speed = 120});
  const float height = game.State()["position"].AsVec3().y;
  const float heading = game.Number("heading");
  // The state gives metres per second and the autopilot's target is in kilometres per hour: 33.3
  // becomes 120.
  const float speed = game.Number("speed") * 3.6f;
  game.OpenDrawer("Autopilot");
  for (const std::string row : {"Altitude", "Heading", "Speed"}) game.Tap("Items/" + row + "/Hold");
  // The time a button is held sets the size of the change: 2 seconds add about 148 m, 0.3 seconds
  // about 20 degrees. Starting near a track of 110, the heading stays well below 360, so plain
  // sums do for the comparison.
  game.Hold("Altitude/More", 2);
  game.Hold("Heading/More", 0.3);
  game.Hold("Speed/Less", 0.7);
  game.Hold("VerticalSpeed/More", 0.18);
  const KVAutoPilot& autoPilot = *game.Aircraft()->autoPilot;
  EXPECT_NEAR(autoPilot.desiredHeight, height + 148, 8);
  EXPECT_NEAR(autoPilot.desiredHeading, heading + 20, 3);
  EXPECT_NEAR(autoPilot.desiredSpeed, speed - 45, 5);
  EXPECT_NEAR(autoPilot.desiredVerticalSpeed, 16, 1);
  // The target is kept in metres and shown in feet: 848 m reads 2782.
  EXPECT_EQ(game.TextOf("Altitude/Hold/Value"),
            fmt::format("{:.0f}", autoPilot.desiredHeight * KVConversions::MetersToFeet));

  game.Slide("Levers/Trim", 1);
  game.Run(120);
  EXPECT_NEAR(game.State()["position"].AsVec3().y, autoPilot.desiredHeight, 20);
  EXPECT_NEAR(game.Number("heading"), autoPilot.desiredHeading, 5);
  EXPECT_NEAR(game.Number("speed") * 3.6f, autoPilot.desiredSpeed, 10);
  // The lever on screen has to stand where the aircraft's throttle is, although no finger has
  // moved it there.
  EXPECT_NEAR(game.FindWidget("Levers/Throttle")->value, game.Aircraft()->Channel(KVControllerSurface::THROTTLE),
              0.01f);
}

// The aircraft hasn't taken off when the hold is engaged, so a target measured from the ground
// would be close to 0 instead of above 2700.
TEST(Hud, OverHighGroundTheAltitudeTargetIsTheHeightInTheWorld) {
  HudFlight game({.city = "nepal", .airport = "VNLK"});
  game.OpenDrawer("Autopilot");
  game.Tap("Items/Altitude/Hold");
  EXPECT_GT(game.Aircraft()->autoPilot->desiredHeight, 2700);
}

TEST(Hud, EnginesFuelLightsAndFailuresAreSwitchedByTouch) {
  // Set before the flight is created, so that it starts at night; the landing light is expected to
  // be on below before it is touched.
  GameManager::MenuConfigs.SetSkyHour(22);
  HudFlight game({.aircraft = "arbus_320"});
  KVInstrumentsManager& instruments = game.Instruments();
  using enum KVEngine::EngineStateEnum;
  game.OpenDrawer("Engines");
  game.Tap("ENGINE 2");
  // The button counts from 1 and the list from 0, so "ENGINE 2" is index 1. Index 0 has to keep
  // running meanwhile.
  ASSERT_TRUE(game.RunUntil([&] { return instruments.GetEngines()[1]->engineState == OFF; }, 60));
  EXPECT_EQ(instruments.GetEngines()[0]->engineState, RUNNING);
  game.Tap("ENGINE 2");
  EXPECT_TRUE(game.RunUntil([&] { return instruments.GetEngines()[1]->engineState == RUNNING; }, 60));

  const float fuel = game.Number("fuel");
  game.Hold("Items/Dump", 9);
  game.Run(3);
  // Nine seconds of dumping take a fifth of the fuel. The gauge shows a share of the full tank, so
  // both read 0.8 only because the flight began with nearly full tanks.
  EXPECT_NEAR(game.Number("fuel") / fuel, 0.8f, 0.02f);
  EXPECT_NEAR(game.FindWidget("Items/Fuel")->value, 0.8f, 0.02f);

  game.OpenDrawer("Lights");
  EXPECT_TRUE(instruments.GetLightState(KVAircraftLight::LightTypes::Landing));
  game.Tap("Items/LANDING");
  EXPECT_FALSE(instruments.GetLightState(KVAircraftLight::LightTypes::Landing));
  EXPECT_TRUE(instruments.GetLightState(KVAircraftLight::LightTypes::Beacon));

  // The same button starts the fire and puts it out, so the second pass expects the opposite of
  // the first.
  for (const bool burning : {true, false}) {
    game.Tap("Buttons/Pause");
    game.Tap("Engine Fire");
    game.Tap("Resume");
    EXPECT_EQ(game.Aircraft()->damageManager->engineOnFire != KVEngineDamageManager::kNoEngine, burning);
    EXPECT_EQ(game.Shows("ENGINE FAILURE"), burning);
    // While it burns, the warning image needs to be enabled just once within the second. Once the
    // fire is out, it has to stay off for the whole second.
    EXPECT_EQ(game.RunUntil([] { return Scene::Find<DamageViewerController>()->EngineFireImg->IsEnabled(); }, 1),
              burning);
  }
}

TEST(Hud, TheMapEveryCameraAndTheSimulationSpeed) {
  HudFlight game;
  game.Tap("Open Map");
  EXPECT_FALSE(game.Shows("Levers/Throttle"));
  const Vec2 airport = Scene::FindObject("Minimap")->Find("TNCM")->Get<RectTransform>()->ScreenPosition();
  const Object* icon = Scene::FindObject("Airplane Icon");
  EXPECT_LT(Distance(icon->Get<RectTransform>()->ScreenPosition(), airport), 25);
  // Headings grow clockwise and the icon's angle the other way: a heading of 100 is drawn at 260.
  EXPECT_NEAR(icon->LocalAngles().z, 360 - game.Number("heading"), 0.5f);
  EXPECT_TRUE(icon->Parent()->Get<RawImage>()->texture);
  game.Tap("Minimap/Close");

  const std::vector<std::string> views = game.Hud().hudCamera->cameraNames;
  ASSERT_GE(views.size(), 5U);
  // Running up to and including size() wraps round: with five views the order is 1, 2, 3, 4, 0.
  // Ending on the first view is what lets the next loop count the same way.
  for (size_t next = 1; next <= views.size(); ++next) {
    game.Tap("Systems/Camera");
    game.Run(0.3);
    const std::string& view = views[next % views.size()];
    EXPECT_EQ(game.State()["camera"].AsText(), view);
    EXPECT_EQ(game.TextOf("Camera/Name"), view);
    EXPECT_EQ(game.Shows("FT AGL"), view == "Clear");
  }
  // The camera key goes the same way round, and the airliner display follows it.
  for (size_t next = 1; next <= views.size(); ++next) {
    game.PressKey("C");
    game.Run(0.3);
    const std::string& view = views[next % views.size()];
    EXPECT_EQ(game.State()["camera"].AsText(), view);
    EXPECT_EQ(game.Shows("FT AGL"), view == "Clear") << view;
  }
  // A view that was dragged is put back first.
  game.Drag({640, 300}, {900, 300});
  game.Tap("Systems/Camera");
  // The first tap only undoes the drag and stays on views[0]; the second moves on.
  EXPECT_EQ(game.State()["camera"].AsText(), views[0]);
  game.Tap("Systems/Camera");
  EXPECT_EQ(game.State()["camera"].AsText(), views[1]);

  game.Run(0.5);
  game.Tap("Buttons/Pause");
  EXPECT_TRUE(MenuAudioManager::instance->audioClick->IsPlaying());
  game.Slide("Simulation Speed", 3);
  EXPECT_EQ(game.TextOf("Speed Value"), "3X");
  const double start = Time::Now();
  game.Run(1);
  // While paused, a second of running must not move the game's clock at all, whatever speed the
  // slider is set to.
  EXPECT_EQ(Time::Now(), start);
  game.Tap("Resume");
  game.Run(2);
  // Two seconds at three times the speed make 6 on the game's clock.
  EXPECT_NEAR(Time::Now() - start, 6, 0.2);

  // The banner keeps to real time.
  game.Hud().onMissionCompleteSuccessfull();
  // The simulation still runs at 3X, so a delay of 6 seconds of game time would be over after 2
  // and the first check would fail.
  game.Run(5.9);
  EXPECT_FALSE(game.Shows("MISSION ACCOMPLISHED"));
  game.Run(0.2);
  EXPECT_TRUE(game.Shows("MISSION ACCOMPLISHED"));
}

TEST(Hud, AReviveTakesTheWholeVideo) {
  HudFlight game({.spawn = "Runway 28"});
  Cruise(game);
  DiveUntilTheReviveIsOffered(game);
  // Closed early: the aircraft stays destroyed, but the offer remains, so the same button can be
  // tapped again.
  WatchVideo(game, "Revive/Panel/Buttons/Watch", 6);
  EXPECT_TRUE(game.Aircraft()->destroyed);
  WatchVideo(game, "Revive/Panel/Buttons/Watch", 11);
  EXPECT_FALSE(game.Shows("REVIVE NOW!"));
  ASSERT_FALSE(game.Aircraft()->destroyed);
  EXPECT_EQ(game.Aircraft()->Channel(KVControllerSurface::THROTTLE), 1);
  EXPECT_TRUE(TestPilot(game).Establish({.track = 200, .height = 300}));
  // The revived flight is still going on, and nothing is credited before it ends.
  EXPECT_EQ(GameManager::FlightHours(), 0);
}

TEST(Hud, TheEndScreensBonusIsStillThereAfterARestart) {
  const TemporaryFolder profile;
  HarnessOptions options;
  options.game.online.profileFolder = profile.Path();
  RunAsNewProcess([&] {
    HudFlight game({.spawn = "Runway 28"}, options);
    Cruise(game);
    DiveUntilTheReviveIsOffered(game);
    const float flown = GameManager::instance->realFlightTime;
    const int minutes = static_cast<int>(flown / 60);
    // Whole minutes are credited, so a flight of 50 seconds would give 0, and doubling 0 would
    // prove nothing.
    ASSERT_GE(minutes, 1);
    game.Tap("Give Up");
    EXPECT_TRUE(game.Shows("MISSION FAILED"));
    // The flight is credited once; the lines of the screen add up.
    EXPECT_EQ(game.TextOf("Credited/Value"), fmt::format("{} MIN", minutes));
    // FlightHours holds seconds, despite its name: it is compared with realFlightTime, which is
    // divided by 60 above to get minutes.
    EXPECT_NEAR(GameManager::FlightHours(), flown, 1);

    WatchVideo(game, "Panel/Bonus", 6);
    game.PressKey("Escape");
    EXPECT_NEAR(GameManager::FlightHours(), flown, 1);
    EXPECT_TRUE(game.State()["paused"].AsBool());
    WatchVideo(game, "Panel/Bonus", 11);
    EXPECT_EQ(game.TextOf("Credited/Value"), fmt::format("{} MIN", 2 * minutes));
    EXPECT_FALSE(game.Shows("Panel/Bonus"));
    EXPECT_TRUE(game.State()["paused"].AsBool() && game.Aircraft()->destroyed);
    // The expected total passes to the next process as a file. A flight of 95 seconds counts 1
    // minute, and the bonus adds 60 seconds, which makes 155.
    ASSERT_TRUE(WriteFile(profile.Path() + "/expected", std::to_string(flown + 60.0 * minutes)));
    game.Tap("Crashed/Menu");
    game.UntilMenu();
  });
  RunAsNewProcess([&] {
    Harness game(options);
    game.UntilMenu();
    EXPECT_NEAR(GameManager::FlightHours(), std::stod(ReadFile(profile.Path() + "/expected").value()), 1);
  });
}

TEST(Hud, TheTopBarAsksBeforeLeavingAndRemembersTheTab) {
  HudFlight game;
  game.Tap("Buttons/Pause");
  game.Tap("Tabs/Missions");
  EXPECT_THAT(game.TextOf("Leave/Panel/Message"), testing::StartsWith("DURING FREE FLIGHT"));
  game.Tap("Stay");
  EXPECT_FALSE(TopBarMenu::MissionPressed);
  game.Tap("Tabs/Missions");
  game.Tap("Quit");
  EXPECT_TRUE(game.Shows("GREAT FLIGHT") && game.State()["paused"].AsBool());
  EXPECT_TRUE(TopBarMenu::MissionPressed);

  game.Tap("Finished/Again");
  // The next flight runs in the same scene as the old one, so that scene has to be gone before the
  // wait for the new flight begins.
  game.RunUntil([] { return Scene::Name() != "GameScene"; }, 5);
  game.UntilFlight();
  game.Tap("Buttons/Pause");
  game.Tap("End Flight");
  game.Tap("Quit");
  game.Tap("Tabs/Home");
  game.Tap("Quit");
  game.UntilMenu();
  // Both flights were left from a pause, which must not carry over into the menu.
  EXPECT_FALSE(game.State()["paused"].AsBool());
}

class HudLayout : public testing::TestWithParam<bool> {};

TEST_P(HudLayout, EveryScreenFitsEveryShapeOfAResizedWindow) {
  Harness game({.pad = false});
  KVTools::Instance()->buildConfig->GooglePlay.AD_CONFIG.SHOW_BANNER = GetParam();
  bool sawBanner = false;
  TourHud(game, 10, [&](const std::string& screen) {
    for (const ScreenShape& shape : kScreenShapes) {
      shape.Apply();
      game.Run(0.05);
      // Remembers a banner seen on any screen or shape, for the check after the tour.
      sawBanner |= KVTools::Ads()->bannerHeight > 0;
      // A tape's numbers pass behind its readout, the rose's turn, and the marker goes where the objective is.
      EXPECT_THAT(LayoutFaults({"/Window/Scale/", "/Rose/", "/Ladder/", "Mission End Banner"}), testing::IsEmpty())
          << screen << " at " << shape.name;
    }
    // The tour goes on to its next screen in the first shape, not in the last one tried.
    kScreenShapes[0].Apply();
    game.Run(0.05);
  });
  // Without this, the run with a banner would pass even if none had ever taken up room.
  EXPECT_EQ(sawBanner, GetParam());
  EXPECT_EQ(game.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudLayout, testing::Bool(),
                         [](const auto& banner) { return banner.param ? "WithBanner" : "WithoutBanner"; });

}  // namespace
}  // namespace kv::tool
