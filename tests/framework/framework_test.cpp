/*
 * Drives the game's framework from start to finish and checks what a player or tester would
 * notice. Most tests start a Harness, move it on with Run, RunUntil or Frame, and then read state
 * that the whole process shares, such as the current scene, the preferences and the KVTools
 * instance. Since results are often due only after frames have run, the lengths given to those
 * calls are part of what is tested. The tests of the back key and of the recorded path use a bare
 * Engine with just the components they need.
 */
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "framework/kv_build_config.h"
#include "framework/kv_links.h"
#include "framework/kv_loading_scene.h"
#include "framework/kv_tools.h"
#include "framework/motion_scripts.h"
#include "framework/screen/kv_safe_area.h"
#include "framework/screen/screen_scripts.h"
#include "kvtool/harness/drive.h"
#include "services/kv_ads.h"
#include "session/game_manager.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::ElementsAre;
using tool::Harness;

TEST(Framework, StartsThroughTheLoadingScreenToTheMenuAndDrawsIt) {
  Harness game;
  std::vector<std::pair<std::string, double>> loads;
  // Subscribed before the game is driven to the menu, so that the load of FirstScene is recorded
  // too.
  Scene::Loaded().SubscribeForever([&loads](const std::string& scene) { loads.emplace_back(scene, Time::RealNow()); });
  const TemporaryFolder folder;
  const auto ask = [&game](const Data& request) { return tool::HandleRequest(game, request); };
  EXPECT_TRUE(ask(Data::Map({{"do", "until"}, {"what", "menu"}}))["ok"].AsBool());

  ASSERT_THAT(loads, ElementsAre(testing::Key("FirstScene"), testing::Key("LoadingScene"), testing::Key("MenuScene")));
  // The loading screen has to stay for at least 0.7 seconds of real time, measured from its own
  // load to the menu's.
  EXPECT_GE(loads[2].second - loads[1].second, 0.7);
  EXPECT_GT(ask(Data::Map({{"do", "shot"}, {"file", folder / "menu.png"}}))["draw_calls"].AsInt(), 0);
  EXPECT_EQ(ImageData::Decode(ReadFile(folder / "menu.png").value_or("")).width, 1280);
  EXPECT_EQ(ask(Data::Map({{"do", "state"}}))["errors"], Data(0));
  EXPECT_FALSE(ask(Data::Map({{"do", "tap"}, {"path", "Nothing"}}))["ok"].AsBool(true));
}

TEST(Framework, FindListsTheCarriersOfAComponentActiveOrNotAndTheTestScenesSliderSetsTheDaylight) {
  Harness game;
  const auto ask = [&game](const Data& request) { return tool::HandleRequest(game, request); };
  // Answers are keyed by path, so the order of the listing doesn't matter, and two objects with
  // one path would count as one.
  const auto find = [&](std::string_view component) {
    std::map<std::string, Data> found;
    const Data answer = ask(Data::Map({{"do", "find"}, {"component", component}}));
    for (const Data& object : answer["objects"].Items()) found[object["path"].AsText()] = object;
    return found;
  };
  game.UntilMenu();
  ASSERT_TRUE(ask(Data::Map({{"do", "load"}, {"scene", "KVToolsTestScene"}}))["ok"].AsBool());
  ASSERT_TRUE(game.RunUntil([] { return Scene::Name() == "KVToolsTestScene"; }, 30));
  game.Run(0.5);

  const auto canvases = find("Canvas");
  EXPECT_TRUE(canvases.at("Canvas")["active"].AsBool());
  // An inactive canvas is still listed, and the answer says that it is inactive.
  EXPECT_FALSE(canvases.at("Log")["active"].AsBool());
  // A base class finds what derives from it.
  EXPECT_LT(Distance(find("Renderer").at("RED")["position"].AsVec3(), {-3.3f, 1.3f, 0}), 1e-4f);
  EXPECT_THAT(find("ChangeEnviroment"), ElementsAre(testing::Key("Daylight")));
  EXPECT_EQ(ask(Data::Map({{"do", "find"}, {"component", "Nothing"}}))["error"].AsText(),
            "there is no component Nothing");

  // Half way along the slider, the light has to point as far down as sideways, which is the
  // direction (-1, -1, 0).
  ASSERT_TRUE(ask(Data::Map({{"do", "slide"}, {"path", "DaylightSlider"}, {"value", 0.5}}))["ok"].AsBool());
  game.Run(0.2);
  EXPECT_LT(Angle(Scene::FindObject("Light")->Forward(), {-1, -1, 0}), 1);
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Framework, ABlankOrUnknownSceneLeadsToTheMenu) {
  Harness game;
  game.UntilMenu();
  // The flag tells whether the target counts as a name. Three spaces don't: nothing is logged and
  // nextSceneName stays filled. "Atlantis" does: it is used up and gives one error, though no such
  // scene exists.
  for (const auto& [target, named] : {std::pair("   ", false), {"Atlantis", true}}) {
    // Made anew for each target, so that the count below holds the errors of that target alone.
    const ErrorLog log;
    KVTools::LoadScene(target);
    game.Run(0.1);
    EXPECT_EQ(Scene::Name(), "LoadingScene");
    EXPECT_TRUE(game.RunUntil([] { return Scene::Name() == "MenuScene"; }, 2)) << target;
    // Only a named load takes the name.
    EXPECT_EQ(KVLoadingScene::nextSceneName.empty(), named) << target;
    EXPECT_EQ(log.Lines().size(), named ? 1 : 0) << target;
  }
}

TEST(Framework, APauseRestoresItsTimeScaleAndDoesNotHoldUpASceneSwitch) {
  Harness game;
  game.UntilMenu();
  // A scale other than the usual 1 shows at the end whether the pause restored the old value or
  // merely reset it.
  Time::SetScale(2);
  KVTools::PauseGame(true, true);
  // Pausing twice mustn't make the paused scale the one to restore, or the check for 2 below would
  // fail. The flag of the later call decides about the sound, which therefore plays on.
  KVTools::PauseGame(true, false);
  EXPECT_FALSE(AudioListener::IsPaused());
  game.Load("MenuScene");
  EXPECT_TRUE(game.RunUntil([] { return Scene::Name() == "MenuScene"; }, 1));
  // The real frame time goes on being measured while the game is paused.
  EXPECT_NEAR(KVTools::realDeltaTime, game.FrameSeconds(), 1e-6);
  KVTools::PauseGame(false, false);
  EXPECT_EQ(Time::Scale(), 2);

  const Ref<KVTools> original = KVTools::Instance();
  // A second KVTools has to be gone after one frame, which empties the reference to it, while the
  // first remains the instance.
  const Ref<Object> copy = Instantiate("KVTools");
  game.Frame();
  EXPECT_FALSE(copy);
  EXPECT_EQ(KVTools::Instance(), original);
}

TEST(Framework, WithoutOnlineServicesTheGameStillFliesAndSaysWhyOnce) {
  tool::HarnessOptions options;
  // Not a usable address, so that setting up the services throws. The matcher at the end takes
  // exactly one line, so a repeated report would fail as well.
  options.game.online.server = "no server";
  Harness game(options);
  const ErrorLog errors;
  game.StartFlight();
  game.Run(1);
  EXPECT_THAT(errors.Lines(), ElementsAre(testing::StartsWith("[KVTools|InitializeServices] exception: ")));
}

TEST(Framework, AGameAfterAnotherInTheSameProcessStartsAsANewRun) {
  const auto rewardedAvailable = [] { return KVTools::Ads()->RewardedAvailable(); };
  {
    Harness first;
    first.UntilMenu();
    ASSERT_TRUE(first.RunUntil(rewardedAvailable, 10));
    // Both settings differ from what a new run starts with. If they outlived the first game, the
    // second would not find imperial units and hour 10.
    GameManager::MenuConfigs.SetMesurementSystem(MenuConfiguration::MeasurementSystems::Metric);
    GameManager::MenuConfigs.SetSkyHour(22);
    EXPECT_EQ(GameManager::FlightHours(), 0);
  }
  Harness second;
  // Written before the second game is run to the menu. The total and the cached hours are added
  // up, 100 + 30 = 130, where the first game had 0.
  Preferences::SetFloat("TOTAL_FLIGHT_HOURS", 100);
  Preferences::SetFloat("CACHED_FLIGHT_HOURS", 30);
  second.UntilMenu();
  EXPECT_TRUE(second.RunUntil(rewardedAvailable, 10));
  EXPECT_TRUE(GameManager::MenuConfigs.IsImperial());
  EXPECT_EQ(GameManager::MenuConfigs.SkyHour(), 10);
  EXPECT_EQ(GameManager::FlightHours(), 130);
}

TEST(Framework, MenuEntriesAndFuelAreCountedAcrossRuns) {
  const TemporaryFolder profile;
  const auto run = [&profile](int skipNext, float fuel) {
    RunAsNewProcess([&] {
      tool::HarnessOptions options;
      // Both runs share this folder, through which the first hands its counts to the second.
      options.game.online.profileFolder = profile.Path();
      Harness game(options);
      game.UntilMenu();
      // The fallback of -1 tells a key that was never written from a stored 0.
      EXPECT_EQ(Preferences::GetInt("SKIP_NEXT_MENU_INTERSTITIAL", -1), skipNext);
      EXPECT_EQ(KVWallet::GetCurrencyAmount(KVCurrencyName::MENU_REFUEL), fuel);
      EXPECT_TRUE(KVTools::Wallet()->ExpendCurrencyAmount(KVCurrencyName::MENU_REFUEL, 2));
    });
  };
  // The first run finds 5 units of fuel and pays 2, so the second finds 3. The menu entry of the
  // first run raises the other count from 0 to 1.
  run(0, 5);
  run(1, 3);
}

TEST(Wallet, CapsTheFuelRefusesWhatItCannotPayAndRefillsForANewVersion) {
  constexpr auto kFuel = KVCurrencyName::MENU_REFUEL;
  Harness game;
  KVWallet& wallet = *KVTools::Wallet();
  std::vector<float> stored;
  wallet.onUpdateCurrency.SubscribeForever(
      [&stored](KVCurrencyName /*name*/, float amount) { stored.push_back(amount); });
  EXPECT_TRUE(wallet.ExpendCurrencyAmount(kFuel, 2));
  // The sum 3 + 5 = 8 is returned uncapped, but the amount that subscribers hear of is 5.
  EXPECT_EQ(wallet.AddCurrencyAmount(kFuel, 5), 8);
  wallet.SetCurrencyAmount(kFuel, -2);
  EXPECT_FALSE(wallet.ExpendCurrencyAmount(kFuel, 1));
  EXPECT_FALSE(wallet.ExpendCurrencyAmount(kFuel, -1));
  EXPECT_EQ(wallet.AddCurrencyAmount(kFuel, -1), 0);
  // Nothing is refilled while the build version is unchanged. Only the call after the change to
  // "next" raises the amount to 5 again.
  wallet.FillStartAmounts();
  KVTools::Instance()->buildConfig->GameConfig.BUILD_VERSION = "next";
  wallet.FillStartAmounts();
  // Paying 2 of 5 gives 3, the capped addition 5, the negative amount 0 and the refill 5. Refused
  // calls and the first refill raise no event.
  EXPECT_THAT(stored, ElementsAre(3, 5, 0, 5));
  EXPECT_EQ(game.Errors(), 2);
}

TEST(Framework, ABugReportNamesTheBuild) {
  const Harness game;
  auto& build = KVTools::Instance()->buildConfig->GameConfig;
  build.BUILD_VERSION = "2.1";
  build.BUILD_CODE_VERSION = "45";
  KVRateApp::SendBugReport();
  // The subject is percent-encoded: spaces become %20 and brackets %28 and %29, so the version and
  // its code read 2.1(45).
  EXPECT_THAT(UrlOpener::Recorded(),
              ElementsAre(testing::EndsWith(
                  "?subject=%5BBUG%5D%20Korvale%20Flight%20-%20ANDROID%20GOOGLEPLAY%20-%202.1%2845%29")));
}

TEST(Framework, ACanvasKeepsClearOfTheNotchAndTheBannerAsTheScreenChanges) {
  Harness game;
  game.UntilMenu();
  const Object* canvas = Build(R"({"components": {"Canvas": {}, "KVCanvasResizer": {}},
                                   "children": [{"components": {"RectTransform": {}}}]})");
  const auto* content = canvas->Child(0)->Get<RectTransform>();
  // Raised before the screen changes, so the banner's height has to be converted again for the new
  // size.
  KVTools::Ads()->OnBannerHeightChanged.Raise(150);
  Screen::Resize(1920, 1080);
  Screen::SetInsets({.left = 90});
  game.Run(2 * game.FrameSeconds());
  // 1920 by 1080 pixels show a canvas of 1280 by 720, so 1.5 pixels make one unit. The inset of 90
  // pixels takes 60 units of width, and the banner of 150 takes 100 of height.
  EXPECT_NEAR(content->Size().x, 1280 - 60, 0.01);
  EXPECT_NEAR(content->Size().y, 720 - 100, 0.01);
}

TEST(Framework, TheBackKeyClosesADialogInEveryFrameItIsHeldAndQuitsWhereAsked) {
  Engine engine;
  engine.Add<InputSystem>();
  Object* dialog = Object::Create("dialog");
  dialog->Add<KVButtonCloseInvoke>();
  int closes = 0;
  dialog->Add<Button>()->onClick.SubscribeForever([&closes] { ++closes; });
  const auto frames = [&engine](int count) {
    for (int frame = 0; frame < count; ++frame) engine.Frame(1.0 / 60);
  };
  frames(2);
  EXPECT_EQ(closes, 0);
  Input::Feed(KeyEvent{"Escape", true});
  frames(3);
  // One click for each of the three frames in which the key is held, not one for the press.
  EXPECT_EQ(closes, 3);
  EXPECT_FALSE(Application::IsQuitting());

  Object::Create("quit")->Add<QuitOnEscapeOrBack>();
  frames(1);
  EXPECT_FALSE(Application::IsQuitting()) << "a key that was already held is no new press";
  Input::Feed(KeyEvent{"Escape", false});
  // The release gets a frame of its own, so that the key pressed next counts as a new press.
  frames(1);
  Input::Feed(KeyEvent{"Escape", true});
  frames(1);
  EXPECT_TRUE(Application::IsQuitting());
}

TEST(Framework, ARecordedPathIsFollowedBackwardsToItsEnd) {
  Engine engine;
  auto* follower = Object::Create("follower")->Add<SetPositionTo>();
  for (const Vec3& point : {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10)}) {
    follower->Owner()->SetPosition(point);
    follower->CopyCurrent();
  }
  // Starts at the last point recorded, (10, 0, 10). A leg of 10 units takes a second, so after 1.5
  // seconds the follower is half way along the second leg, at (5, 0, 0).
  follower->current = 2;
  engine.Run(1.5);
  EXPECT_LT(Distance(follower->Owner()->Position(), {5, 0, 0}), 0.2f);
  // Far longer than the half second still needed: the follower has to stop exactly on the first
  // point.
  engine.Run(3);
  EXPECT_EQ(follower->Owner()->Position(), Vec3(0));
}

}  // namespace
}  // namespace kv
