#include "engine/core/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "online/ads/packaged_ad_provider.h"
#include "services/kv_ads.h"
#include "services/services_game.h"

namespace kv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kProviderClose = "AdProvider/Ad/Card/Close";
constexpr const char* kOwnClose = "InterstitialCanvas/Card/Close";
/// Nothing listens there; a server only has to be set for consent to be required.
const OnlineSettings kWithServer{.server = "127.0.0.1:1"};

float Fuel() { return KVTools::Wallet()->GetCurrencyAmount(KVCurrencyName::MENU_REFUEL); }
PackagedAdProvider& Provider() { return *Scene::Find<PackagedAdProvider>(Search::All); }

TEST(Ads, AVideoPaysOnlyWhenWatchedToItsEnd) {
  ServicesGame game;
  game.Open();
  KVTools::Wallet()->SetCurrencyAmount(KVCurrencyName::MENU_REFUEL, 0);

  game.Tap("ShowRewarded");
  game.Run(9.5);
  EXPECT_EQ(Time::Scale(), 0);
  game.Tap(kProviderClose);
  game.Run(2);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Fuel(), 0);

  game.Tap("ShowRewarded");
  game.Run(11);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Fuel(), 1);
  EXPECT_TRUE(game.Shows("Completed: MENU_REFUEL\n-> amount: 1"));
  EXPECT_TRUE(KVTools::Ads()->RewardedAvailable());
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Ads, AFailingProviderFallsBackToTheOwnNetworkAndIsRetried) {
  ServicesGame game;
  KVTools::Instance();
  Provider().SetEnabled(false);
  game.Open();
  EXPECT_FALSE(KVTools::Ads()->ShowFullAd(KVCurrencyName::MENU_REFUEL, 5));

  game.Tap("ShowInterstitial");
  game.Run(4.8);
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_FALSE(game.Shows(kOwnClose));
  game.Tap("ANDROID_GOOGLEPLAY");
  EXPECT_THAT(UrlOpener::Recorded(), ElementsAre(game.AdConfig().BACKFILL_GAME_URL));
  game.Run(0.4);
  game.Tap(kOwnClose);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(game.Shows("Completed: EMPTY\n-> amount: 0"));

  Provider().SetEnabled(true);
  game.Run(31);
  game.Tap("ShowInterstitial");
  EXPECT_TRUE(game.Shows(kProviderClose));
}

TEST(Ads, TrackingIsOnOnlyWhenConsentIsGivenOrNotRequired) {
  struct Case {
    bool server;
    const char* answer;
    bool tracking;
  };
  for (const Case& run :
       {Case{false, nullptr, true}, {true, "Allow", true}, {true, "Refuse", false}, {true, nullptr, false}}) {
    RunAsNewProcess([&] {
      ServicesGame game(run.server ? kWithServer : OnlineSettings());
      game.Open();
      EXPECT_EQ(game.Shows("Allow"), run.server);
      if (run.answer) game.Tap(run.answer);
      game.Run(16);
      EXPECT_EQ(Preferences::GetInt("USER_TRACKING", -1), run.tracking);
      EXPECT_EQ(Provider().Privacy()->userConsent, run.tracking);
      EXPECT_EQ(Provider().Privacy()->doNotSell, !run.tracking);

      ASSERT_TRUE(KVTools::Ads()->ShowFullAd(KVCurrencyName::REVIVE_AIRPLANE, 0));
      game.Run(11);
      const std::optional<Bytes> events = ReadFile(game.ProfileFile("analytics.jsonl"));
      ASSERT_EQ(events.has_value(), run.tracking);
      if (events) {
        EXPECT_THAT(*events, HasSubstr(R"("virtualCurrencyName":"REVIVE_AIRPLANE")"));
      }
    });
  }
}

TEST(Ads, ARefusalIsRememberedAcrossRuns) {
  const TemporaryFolder profile;
  for (const bool first : {true, false}) {
    RunAsNewProcess([&] {
      ServicesGame game({.server = kWithServer.server, .profileFolder = profile.Path()});
      game.Open();
      ASSERT_EQ(game.Shows("Refuse"), first);
      if (first) game.Tap("Refuse");
      game.Run(1);
      EXPECT_FALSE(Provider().Privacy().value().userConsent);
    });
  }
}

TEST(Ads, TheBannerFollowsTheBuildAndTheProviderAndPushesThePageDown) {
  struct Case {
    bool enabled;
    bool providerWorks;
    float height;
  };
  for (const Case& run : {Case{false, true, 0}, {true, true, 56}, {true, false, 100}}) {
    RunAsNewProcess([&] {
      ServicesGame game;
      game.AdConfig().SHOW_BANNER = run.enabled;
      Provider().SetEnabled(run.providerWorks);
      game.Open();
      EXPECT_EQ(KVTools::Ads()->bannerHeight, run.height);
      EXPECT_NEAR(game.FindWidget("Page/Title")->rect.Center().y, 48 + run.height, 3);
      EXPECT_EQ(game.Shows("BannerImage"), run.enabled && !run.providerWorks);
      ASSERT_EQ(game.Shows("CloseRight"), run.enabled);
      if (!run.enabled) return;

      game.Tap("CloseRight");
      EXPECT_FALSE(game.Shows("BannerImage") || game.Shows("AD"));
      game.Tap("ShowBanner");
      game.Run(0.5);
      EXPECT_EQ(KVTools::Ads()->bannerHeight, run.height);
      game.Open("MenuScene");
      EXPECT_EQ(KVTools::Ads()->bannerHeight, 0);
    });
  }
}

TEST(DeveloperScenes, TheirButtonsWork) {
  ServicesGame game;
  game.Open();
  for (const char* button : {"ShowMoreGames", "Rate", "SendFeedback"}) game.Tap(button);
  EXPECT_THAT(UrlOpener::Recorded(), ElementsAre(HasSubstr("/games"), HasSubstr("market:"), HasSubstr("REVIEW")));

  LogWarning("a line to find");
  game.Tap("ShowLog");
  EXPECT_THAT(game.FindWidget("Entries").value().text,
              testing::ContainsRegex("\\[00h 00m [0-9]{2}s\\] Warning\na line to find"));
  EXPECT_FALSE(game.Shows("Reload"));
  game.Tap("X Close");

  Preferences::SetInt("FLAG_SELECTED", 3);
  game.Tap("Reset");
  ASSERT_TRUE(game.RunUntil([&] { return game.Shows("Reload"); }, 10));
  EXPECT_FALSE(Preferences::HasKey("FLAG_SELECTED"));

  game.Open("KVToolsMediationTestScene");
  EXPECT_FALSE(game.FindWidget("KVAdNetwork_Sdk/Banner").value().interactable);
  game.Tap("KVAdNetwork_Sdk/Interstitial");
  game.Tap(kProviderClose);
  game.Tap("KVAdNetwork_KorvaleGames/Rewarded");
  game.Run(19);
  EXPECT_FALSE(game.Shows(kOwnClose));
  game.Run(2);
  game.Tap(kOwnClose);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(game.Errors(), 0);
}

}  // namespace
}  // namespace kv
