/*
 * Runs the loading screen: it resets the display, hides the banner, then starts a routine that
 * loads the wanted scene in the background and polls its progress. The scene's name arrives in a
 * static set before this scene loads.
 */
#include "framework/kv_loading_scene.h"

#include "engine/core/text.h"
#include "engine/platform/device_info.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"
#include "services/kv_ads.h"

namespace kv {
namespace {

constexpr int kMenuBuildIndex = 2;
/// Even the quickest load shows the screen this long, in seconds.
constexpr double kShortestShow = 0.7;
constexpr double kPollSeconds = 0.016666668;
constexpr float kNoticeProgress = 0.66f;

void LogDeviceInformation() {
  std::string line = "SystemInfo\n";
  for (const auto& [name, value] : DeviceInfo::Properties()) line += fmt::format("{}: {}\n", name, value);
  Log::Write(LogLevel::Info, line);
}

}  // namespace

void KVLoadingScene::OnCreate() {
  try {
    if (nextSceneName.empty()) LogDeviceInformation();
  } catch (const std::exception& failure) {
    // A failure while reading the device lowers the quality to level 0 and lets the loading go on.
    LogError("KVLoadingScene: {}", failure.what());
    Graphics::SetQualityLevel(0);
  }
}

void KVLoadingScene::OnStart() {
  // A repeated start must not begin a second load.
  if (std::exchange(loadingStarted, true)) return;
  mayTakeAwhile->SetActive(false);
  ShowProgress(0);
  const auto& game = KVTools::Instance()->buildConfig->GameConfig;
  versionText->Format("V{} ({}) Q{}", game.BUILD_VERSION, game.BUILD_CODE_VERSION, Graphics::QualityLevel());
  KVTools::Ads()->HideBanner();
  StartRoutine(Load(nextSceneName));
}

Routine KVLoadingScene::Load(std::string scene) {
  // The wait comes before the load, so it adds to it: a load of 2 s takes about 2.7 s.
  co_await RealSeconds(kShortestShow);
  std::shared_ptr<SceneLoad> load;
  if (!Trim(scene).empty()) {
    load = Scene::LoadInBackground(scene);
    // The routine works on its own copy of the name, so the static can be emptied here; a later
    // visit without a name then leads to the menu.
    nextSceneName.clear();
  }
  // A scene that doesn't exist has been reported; the menu is better than waiting here for ever.
  if (!load) load = Scene::LoadInBackground(kMenuBuildIndex);
  while (load && !load->done) {
    ShowProgress(load->progress);
    if (load->progress > kNoticeProgress) mayTakeAwhile->SetActive(true);
    co_await RealSeconds(kPollSeconds);
  }
  ShowProgress(1);
}

void KVLoadingScene::ShowProgress(float progress) {
  percentage->text = FormatGrouped(progress * 100) + '%';
  imageBar->fillAmount = progress;
}

}  // namespace kv
