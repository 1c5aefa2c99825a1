/*
 * Drives the developer scene. At the start it hooks into the log and the rewarded ads, paints four
 * cubes from a bundle and reports a score; each frame it turns the cubes and refreshes the log
 * text. Log lines can arrive on other threads, so AppendToLog only extends a string under a mutex,
 * and OnUpdate is what touches the text component.
 */
#include "framework/developer/kv_tools_test.h"

#include "engine/assets/resources.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "framework/kv_asset_bundle.h"
#include "framework/kv_links.h"
#include "framework/kv_tools.h"
#include "online/ads/ad_provider.h"
#include "services/kv_ads.h"
#include "services/kv_social.h"

namespace kv {
namespace {

constexpr float kCubeDegreesPerSecond = 50;

// A missing bundle or picture gives an empty texture, which is set like any other, so a cube can
// lose its picture without an exception.
void Paint(const Object* cube, std::string_view texture) {
  Material& material = *cube->Get<MeshRenderer>()->material;
  material.SetColor("_Color", kWhite);
  material.SetTexture("_MainTex", KVAssetBundle::LoadAssetFromAssetBundle<Texture>(
                                      Resources::DataFolder() + "/test/cube_texture", texture));
}

}  // namespace

void KVToolsTest::Describe(Fields& fields) {
  KV_REQUIRED(rewardText, canvasMainRectTransform, cubeRED, cubeGREEN, cubeBLUE, cubeWHITE, logOverlay, logText);
  KV_OPERATIONS(ShowLog, HideLog, Reload, Reset, ShowMoreGames, Rate, SendFeedback, ShowBanner, HideBanner,
                ShowInterstitial, ShowRewarded, ShowMediationTestScreen);
}

void KVToolsTest::OnStart() {
  // Set before the listener exists, because AppendToLog stamps entries with this value; the other
  // way round, early lines would read 00h 00m 00s.
  realtimeSinceStartup = Time::RealNow();
  logListener_.emplace(std::bind_front(&KVToolsTest::AppendToLog, this));
  rewardText->text.clear();
  KVTools::Ads()->OnRewardedCompleted.Subscribe(this, [this](KVCurrencyName currency, float amount) {
    rewardText->Format("Completed: {}\n-> amount: {}", EnumName(currency), amount);
  });
  LoadTestTextures();
  KVTools::Social()->ReportScore(1, KVLeaderBoardID::DEFAULT_HIGH_SCORE);
}

void KVToolsTest::LoadTestTextures() const {
  Paint(cubeRED, "CUBE_TEXTURE_RED");
  Paint(cubeGREEN, "CUBE_TEXTURE_GREEN");
  Paint(cubeBLUE, "CUBE_TEXTURE_BLUE");
  Paint(cubeWHITE, "CUBE_TEXTURE_WHITE");
}

void KVToolsTest::OnUpdate() {
  // Log entries take their time from here, so entries logged between two updates share one stamp.
  realtimeSinceStartup = Time::RealNow();
  for (Object* cube : {cubeRED, cubeGREEN, cubeBLUE, cubeWHITE}) {
    // Turning about its own position keeps a cube in place: a frame of 0.02 s adds 1 degree.
    cube->RotateAround(cube->Position(), kUp, kCubeDegreesPerSecond * Time::Delta());
  }
  // Another thread may be extending the string. Entries are still collected while the log is
  // hidden, and appear on the next update once it is shown.
  const std::scoped_lock lock(logMutex_);
  if (showLog) logText->SetText(logMessage);
}

void KVToolsTest::OnDestroy() {
  KVAssetBundle::UnloadAllAssetBundles();
  logListener_.reset();
}

// The log keeps no stack traces, so an entry's third line stays empty.
void KVToolsTest::AppendToLog(LogLevel level, std::string_view message) {
  // Whole seconds only: 3725.9 becomes 3725, printed as 01h 02m 05s.
  const auto seconds = static_cast<int>(realtimeSinceStartup);
  const std::scoped_lock lock(logMutex_);
  logMessage += fmt::format("[{:02}h {:02}m {:02}s] {}\n{}\n\n\n", seconds / 3600, seconds / 60 % 60, seconds % 60,
                            EnumName(level), message);
}

// ShowLog and HideLog both end here. Hiding sets the camera to all layers, not to the mask it had
// before.
void KVToolsTest::SetLogShown(bool shown) {
  showLog = shown;
  logOverlay->SetActive(shown);
  canvasMainRectTransform->Owner()->SetActive(!shown);
  Camera::Main()->cullingMask = shown ? LayerMask() : LayerMask::All();
}

void KVToolsTest::Reload() { KVTools::LoadScene("KVToolsTestScene"); }

void KVToolsTest::Reset() {
  Preferences::Save();
  Preferences::DeleteAll();
  // Writes the deletion out before the scene loads again. Statics are untouched, so the online
  // services do not start a second time.
  Preferences::Save();
  Reload();
}

void KVToolsTest::ShowMoreGames() { KVMoreGames::ShowMoreGames(); }
void KVToolsTest::Rate() { KVRateApp::StartRateApp(); }
void KVToolsTest::SendFeedback() { KVRateApp::SendEmail("[REVIEW] "); }
void KVToolsTest::ShowBanner() { KVTools::Ads()->ShowBanner(); }
void KVToolsTest::HideBanner() { KVTools::Ads()->HideBanner(); }
// This and ShowRewarded make the same call; only the currency tells them apart.
void KVToolsTest::ShowInterstitial() { KVTools::Ads()->ShowFullAd(KVCurrencyName::EMPTY, 1); }
void KVToolsTest::ShowRewarded() { KVTools::Ads()->ShowFullAd(KVCurrencyName::MENU_REFUEL, 1); }
void KVToolsTest::ShowMediationTestScreen() {
  KVTools::Instance()->Owner()->GetInChildren<AdProvider>()->ShowTestScreen();
}

}  // namespace kv
