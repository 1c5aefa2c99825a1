/*
 * Takes the gallery's pictures of the test scenes, the ads, the consent question and the
 * leaderboard. Each sitting builds its own harness, taps its way to a screen and hands shots to
 * the album under their names. The leaderboard also needs a server process, whose scores are
 * written before it starts.
 */
#include <fmt/format.h>

#include "common/child_process.h"
#include "engine/scene/scene.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/harness.h"
#include "online/ads/packaged_ad_provider.h"
#include "server/score_store.h"
#include "services/kv_ads.h"
#include "services/kv_social.h"

namespace kv::tool {
namespace {

void Open(Harness& game, std::string_view scene) {
  game.UntilMenu();
  game.Load(scene);
  // Load alone isn't taken as proof of arrival: the scene's name has to match within 30 s, and
  // another second runs before anyone takes a shot.
  if (!game.RunUntil([&] { return Scene::Name() == scene; }, 30)) throw HarnessError("the scene did not load");
  game.Run(1);
}

void TakeTestScenes(const Album& album) {
  Harness game;
  Open(game, "KVToolsTestScene");
  album.Add("services/framework_test", game.Shot());
  game.Tap("ShowMediationTestScreen");
  album.Add("services/ad_provider_test", game.Shot());
  game.Tap("Buttons/Close");
  // Written before the log is opened, so that its picture has a line of each kind.
  LogInfo("An ordinary line");
  LogWarning("A line to worry about");
  game.Tap("ShowLog");
  album.Add("services/framework_test_log", game.Shot());
  // Loaded straight from the test scene, since Open would first run until the menu.
  game.Load("KVToolsMediationTestScene");
  game.Run(4);
  album.Add("services/mediation_test", game.Shot());
}

void TakeProviderAds(const Album& album) {
  Harness game;
  // Set before Open loads the scene that is pictured with the banner.
  KVTools::Instance()->buildConfig->GooglePlay.AD_CONFIG.SHOW_BANNER = true;
  Open(game, "KVToolsTestScene");
  album.Add("ads/banner", game.Shot());
  const auto* provider = Scene::Find<PackagedAdProvider>();
  // Each shot is filed under the creative's name, which is right as long as the taps bring the
  // creatives up in the order of this list.
  for (const std::string& creative : provider->interstitials) {
    game.Tap("ShowInterstitial");
    game.Run(2);
    album.Add(creative, game.Shot());
    game.Tap("Ad/Card/Close");
    game.Run(0.5);
  }
  for (const std::string& creative : provider->videos) {
    game.Tap("ShowRewarded");
    for (const int second : {2, 5, 8}) {
      // The names count seconds from the tap, but Run takes the time since the last shot: 2, then
      // 3 to reach 5, then 3 to reach 8.
      game.Run(second == 2 ? 2 : 3);
      album.Add(fmt::format("{}_{}s", creative, second), game.Shot());
    }
    game.Run(3);
  }
}

void TakeOwnAds(const Album& album) {
  Harness game;
  KVTools::Instance()->buildConfig->GooglePlay.AD_CONFIG.SHOW_BANNER = true;
  // Switched off before the scene loads, so that the shots below are taken without the packaged
  // provider.
  Scene::Find<PackagedAdProvider>()->SetEnabled(false);
  Open(game, "KVToolsTestScene");
  album.Add("ads/own_banner", game.Shot());
  game.Tap("ShowInterstitial");
  game.Run(3);
  album.Add("ads/own_interstitial", game.Shot());
}

void TakeConsentAndLeaderboard(const Album& album) {
  // Declared first and so destroyed last, after the game and the server that uses the folder.
  const TemporaryFolder state;
  const std::pair<const char*, int> rivals[] = {{"Amelia", 412'380}, {"Kenji", 268'114},    {"Zoë", 190'951},
                                                {"Tiago", 61'207},   {"Pilot4821", 20'733}, {"Ngozi", 7'316},
                                                {"Lars", 1'185},     {"Marisol", 402}};
  // The store lives just as long as the loop, so it is closed before the server starts on the same
  // folder.
  for (ScoreStore store(state / "scores.sqlite"); const auto& [name, seconds] : rivals) {
    store.SavePlayer({name, name}, name);
    store.RaiseScore("flight_time", name, seconds);
  }
  const ServerProcess server(state.Path());
  HarnessOptions options{.realtime = true};
  options.game.online.server = server.Address();
  options.game.online.playerName = "Robin";
  Harness game(options);
  game.UntilMenu();
  album.Add("services/consent", game.Shot());
  game.Tap("Allow");
  game.RunUntil([] { return KVTools::Social()->userIsLoggedIn; }, 15);
  // Chosen to fall among the rivals: 45,296 lies between 61,207 and 20,733, with four scores above
  // it and four below.
  KVTools::Social()->ReportScore(45'296, KVLeaderBoardID::DEFAULT_HIGH_SCORE);
  game.Run(0.5);
  KVTools::Social()->ShowLeaderboard(KVLeaderBoardID::DEFAULT_HIGH_SCORE, true);
  // The rows take time to arrive, and a picture without the player's own row would be of no use.
  if (!game.RunUntil([] { return Harness::FindWidget("YOU").has_value(); }, 15)) throw HarnessError("no own row");
  album.Add("services/leaderboard", game.Shot());
}

void ListServices(Sittings& sittings) {
  sittings.push_back({"services/test_scenes", TakeTestScenes});
  sittings.push_back({"services/leaderboard", TakeConsentAndLeaderboard});
  sittings.push_back({"ads/provider", TakeProviderAds});
  sittings.push_back({"ads/own", TakeOwnAds});
}

KV_GALLERY(ListServices);

}  // namespace
}  // namespace kv::tool
