/*
 * Runs the developer tools inside a complete game started by the harness, either at the menu or in
 * a flight. Tools are attached to objects built from JSON, given time to run or called directly,
 * and then judged by their log lines or by what they changed. The tests also check that
 * neighbouring objects which a tool should not touch stay as they were.
 */
#include "aircraft/kv_aircraft.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/developer/editing_tools.h"
#include "framework/developer/kv_screen_shot_position.h"
#include "framework/developer/test_drivers.h"
#include "hud/screens/pause_widgets.h"
#include "kvtool/harness/harness.h"
#include "session/game_manager.h"
#include "support/test_support.h"
#include "world/weather/weather_manager.h"

namespace kv {
namespace {

TEST(DeveloperTools, TheCanvasAuditReportsAndMends) {
  tool::Harness game;
  game.UntilMenu();
  std::vector<std::string> lines;
  // Keeps just the lines about this page, as the running game logs as well. `lines` is declared
  // first so that it outlives the listener writing to it.
  const LogListener listener([&](LogLevel /*level*/, std::string_view line) {
    if (Contains(line, "Page->")) lines.emplace_back(line);
  });
  const Object* page = Build(R"({"name": "Page",
    "components": {"FindDrawCallOnCanvas": {"executar": true, "toCompare": ["LOGO"], "toReplaceWhenNull": "art/ui/triangle"}},
    "children": [
      {"name": "Large", "scale": 2, "components": {"RectTransform": {}},
       "children": [{"name": "Stock", "components": {"Image": {"sprite": "art/ui/logo"}}}]},
      {"name": "Bare", "scale": 0.5, "components": {"RectTransform": {}, "Image": {}}},
      {"name": "Loose", "components": {"Image": {}}}]})");
  // A sprite made in memory belongs to no packed art, which the audit reports. It has to be set
  // before the game runs on.
  page->Find("Loose")->Get<Image>()->sprite = Sprite(std::make_shared<ImageData>(2, 2));
  game.Run(0.1);

  // These are the exact words of the log, spelling included. Bare is missing here because it is
  // mended instead: its scale returns to 1, and its image without a sprite becomes transparent.
  EXPECT_THAT(lines, testing::ElementsAre("Escala errada: Page->Large", "Forbiden Name: Page->Large->Stock",
                                          "Unpackage : Page->Loose"));
  EXPECT_EQ(page->Find("Bare")->LocalScale(), Vec3(1));
  EXPECT_EQ(page->Find("Bare")->Get<Image>()->color.a, 0);
}

TEST(DeveloperTools, SceneryCleanUpsTouchOnlyWhatTheyName) {
  tool::Harness game;
  game.UntilMenu();
  const Object* airport = Build(R"({"components": {"Gambiarras": {}}, "children": [
    {"name": "ControlTower 1", "components": {"LodGroup": {}}, "children": [{"name": "Old", "active": false}]},
    {"name": "Hangar", "components": {"LodGroup": {}}},
    {"name": "Finger broken", "position": [4, 0, 9]}]})");
  Gambiarras& tools = *airport->Get<Gambiarras>();
  // The replacement carries nothing but a name, so the position found later must come from the
  // broken finger.
  tools.FingersOk = {std::make_shared<Template>(Data::Map({{"name", "Finger"}}))};
  // Called by name, as an action in a template would do it.
  for (const char* operation : {"RemoveControlTowerLods", "DestroyInactive", "ReplaceFingers", "ThinOutClutter"}) {
    tools.Call(operation);
  }
  game.Frame();

  // Stops the test here on a wrong count, since the lines below reach children by index.
  ASSERT_EQ(airport->ChildCount(), 3);
  // The tower lost its LodGroup and its inactive child, while Hangar keeps the same kind of
  // component because of its name.
  EXPECT_TRUE(airport->Child(0)->Components().empty() && airport->Child(0)->Children().empty());
  EXPECT_EQ(airport->Find("Hangar")->Components().size(), 1u);
  EXPECT_EQ(airport->Find("Finger")->Position(), Vec3(4, 0, 9));
}

TEST(DeveloperTools, StageAPictureAndChangeTheWeatherInAFlight) {
  tool::Harness game;
  game.StartFlight();
  const Object& aircraft = *GameManager::AircraftTransform;
  // Copied before the tool moves the aircraft, which `aircraft` would follow.
  const Vec3 parked = aircraft.Position();
  // Recorded heading east, with the camera 20 m behind.
  const Object* tools = Build(R"({"components": {
    "KVScreenShotPosition": {"screenshotTime": true, "chooseOneForMe": true, "lstPositions": [
      {"posAircraft": [100, 5, 7], "rotAircraft": [0, 90, 0], "posCamera": [80, 5, 7], "yAircraftOffset": 50, "fieldOfView": 25}]},
    "Slider": {"maxValue": 7, "onValueChanged": {"target": ".", "call": "ChangeWeather"}}, "Text": {},
    "ForceThrottleMobile": {"WeatherSlider": ".", "WeatherText": "."}}})");
  game.Run(0.5);
  game.PressKey("N");
  game.Run(0.5);
  // The recorded place is not used for the aircraft: it stays where it was parked, raised by the
  // offset of 50.
  EXPECT_LT(Distance(aircraft.Position(), parked + kUp * 50.0f), 0.1f);
  // The recorded camera is at 80 - 100 = -20 along x from an aircraft heading along x, which is 20
  // behind. That offset is kept relative to the aircraft, whatever way it faces now.
  EXPECT_LT(Distance(Camera::Main()->Owner()->Position(), aircraft.TransformPoint({0, 0, -20})), 0.1f);
  EXPECT_EQ(Camera::Main()->fieldOfView, 25);

  // The slider's action calls ChangeWeather on its own object, so one change must reach both the
  // weather and the text.
  tools->Get<Slider>()->SetValue(7);
  EXPECT_EQ(Scene::Find<WeatherManager>()->Preset, WeatherPreset::Stormy);
  EXPECT_EQ(tools->Get<Text>()->text, "Stormy");
}

TEST(DeveloperTools, TheDashesOfARingAreNumberedAndOtherChildrenLeftAlone) {
  tool::Harness game;
  game.UntilMenu();
  const Object* ring = Build(R"({"components": {"RotateAll": {"executar": true}}, "children": [
    {"name": "Aircraft", "components": {"Image": {}}},
    {"name": "Dash", "components": {"Image": {}, "HUDTracoFade": {}}}]})");
  game.Run(0.1);
  EXPECT_EQ(ring->Child(0)->Name(), "Aircraft");
  // The dash is the second child but gets number 0, so only dashes are counted. It also receives
  // the Image beside it.
  EXPECT_EQ(ring->Find("0")->Get<HUDTracoFade>()->myImage.Get(), ring->Child(1)->Get<Image>());
}

TEST(DeveloperTools, TheShadowTestStartsAndPaintsAnAircraftOutsideAFlight) {
  tool::Harness game;
  game.UntilMenu();
  auto* aircraft = Instantiate("air_grob")->Get<KVAircraft>();
  // The aircraft is assigned before the first frame, so the script finds it when it starts.
  Object::Create("shadow")->Add<shadowtestscript>()->aircraft = aircraft;
  game.Frame();
  EXPECT_TRUE(aircraft->instrumentsManager);
  EXPECT_THAT(aircraft->aircraftConfig.livery_file, testing::HasSubstr("/livery_high/"));
  EXPECT_TRUE(aircraft->aircraftConfig.cockpit_day_file.empty());
  EXPECT_EQ(game.Errors(), 0);
}

TEST(DeveloperTools, TheProbesReportTheBankAndTheThrottleKey) {
  tool::Harness game;
  game.StartFlight();
  Object* probes = Build(R"({"components": {"SignedBankDegreesTest": {}, "TestInputs": {}}})");
  // Set before the game runs on, so the probe has an aircraft from its first update.
  probes->Get<SignedBankDegreesTest>()->aircraft = GameManager::AircraftTransform->Get<KVAircraft>();
  game.Run(0.1);
  std::vector<std::string> lines;
  const LogListener listener([&](LogLevel /*level*/, std::string_view line) { lines.emplace_back(line); });
  GameManager::AircraftTransform->SetRotation(Euler(0, 80, -30));
  // Called directly, so no frame of the flight can change the rotation first and the last line is
  // the probe's own.
  probes->Get<SignedBankDegreesTest>()->OnUpdate();
  // The line must begin with a number, or stof throws. The sign is left open, and the heading of
  // 80 must not affect the 30 degrees of bank.
  EXPECT_NEAR(std::abs(std::stof(lines.back())), 30, 0.1f);
  probes->Get<TestInputs>()->OnUpdate();
  EXPECT_THAT(lines.back(), testing::StartsWith("---> "));
}

}  // namespace
}  // namespace kv
