/*
 * Keeps the single KVTools, found in the scene or built from its template, and runs scene changes,
 * pauses and the start of the online services through it. The first instance starts the services
 * once in a run, and their callback then wakes ads and social. Every scene that loads comes back
 * through OnNewSceneLoaded, which sets up the display, counts menu entries and shows the banner.
 */
#include "framework/kv_tools.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "framework/kv_build_config.h"
#include "framework/kv_loading_scene.h"
#include "online/online_services.h"
#include "services/kv_ads.h"
#include "services/kv_social.h"
#include "services/kv_wallet.h"

namespace kv {
namespace {

constexpr const char* kName = "KVTools";
constexpr const char* kSkipInterstitialKey = "SKIP_NEXT_MENU_INTERSTITIAL";
constexpr int kDefaultFrameRate = 60;

void LogServicesFailure(std::string_view failure) { LogError("[KVTools|InitializeServices] exception: {}", failure); }

}  // namespace

KVTools* KVTools::Instance() {
  // The reference reads as empty once its object is gone, so a singleton that died with its scene
  // is replaced here.
  if (_Instance) return _Instance;
  _Instance = Scene::Find<KVTools>();
  if (!_Instance) {
    // Its pictures decode side by side rather than one by one as it is built.
    Resources::Store().Prefetch(std::string(kName), nullptr, AssetStore::Reach::Built);
    Object* object = Instantiate(kName);
    if (!object) throw ContentError("the template \"KVTools\" is missing");
    _Instance = object->Get<KVTools>();
    object->KeepAcrossScenes();
  }
  _Instance->Owner()->SetName(kName);
  return _Instance;
}

void KVTools::LoadScene(std::string_view newScene) {
  // Asks without Instance(), which would already build the tools; the prefetch has to come before
  // Ads() does that below.
  if (!_Instance && !Scene::Find<KVTools>()) {
    // At the first start the tools and the loading screen decode their pictures side by side.
    Resources::Store().Prefetch(Data::List({kName, "scenes/LoadingScene"}), nullptr, AssetStore::Reach::Built);
  }
  Ads()->HideBanner();
  // Must be set before the loading scene starts, since that reads it.
  KVLoadingScene::nextSceneName = newScene;
  Scene::Load("LoadingScene");
}

void KVTools::PauseGame(bool pause, bool muteAudio) {
  pause ? Ads()->HideBanner() : Ads()->ShowBanner();
  // Ending a pause unmutes the sound whatever muteAudio says.
  MuteAudio(pause && muteAudio);
  // A second pause finds the scale at 0 and keeps the saved one. Paused twice from scale 2, the
  // game resumes at 2; without the check it would save 0 and lose the 2.
  if (pause && !Approximately(Time::Scale(), 0)) oldTimeScale = Time::Scale();
  if (!pause && Approximately(oldTimeScale, 0)) oldTimeScale = 1;
  Time::SetScale(pause ? 0 : oldTimeScale);
}

void KVTools::MuteAudio(bool mute) { AudioListener::SetPaused(mute); }

void KVTools::OnCreate() {
  // A duplicate leaves before it subscribes, so each scene load is handled once.
  if (_Instance && _Instance != this) return Destroy(Owner());
  _Instance = this;
  Screen::SetKeepAwake(true);
  Scene::Loaded().Subscribe(this, &KVTools::OnNewSceneLoaded);
  lastFrameTime = Time::RealNow();
  _Wallet->FillStartAmounts();
  // The flag is set before the attempt, so a failed start is not tried again in this run.
  if (!std::exchange(servicesStarted, true)) InitializeServices();
}

void KVTools::ResetRunState() {
  oldTimeScale = 1;
  realDeltaTime = 0;
  lastFrameTime = 0;
  servicesStarted = false;
  _Instance = nullptr;
}

void KVTools::OnUpdate() {
  // Uses real time, so it goes on counting while the time scale is 0.
  realDeltaTime = static_cast<float>(Time::RealNow() - lastFrameTime);
  lastFrameTime = Time::RealNow();
}

void KVTools::InitializeServices() {
  const std::string environment = Application::IsDebugBuild() ? "editor" : "production";
  LogInfo("[KVTools|InitializeServices] environment: {}", environment);
  OnlineServices::Initialize(environment, [](const std::string& failure) {
    // An empty string means success. Exceptions from waking the services are logged here and do
    // not reach the caller of this callback.
    if (!failure.empty()) return LogServicesFailure(failure);
    try {
      ServicesInitialized();
    } catch (const std::exception& error) {
      LogServicesFailure(error.what());
    }
  });
}

void KVTools::ServicesInitialized() {
  LogInfo("[KVTools|ServicesInitialized]");
  Ads()->AwakeCustom();
  Social()->AwakeCustom();
}

void KVTools::OnNewSceneLoaded(const std::string& scene) {
  Graphics::SetAntiAliasing(0);
  Screen::SetVerticalSync(false);
  Screen::SetTargetFrameRate(Preferences::GetInt("TARGET_FRAME_RATE", kDefaultFrameRate));
  Resources::CollectGarbage();
  // Any scene with "menu" in its name counts, whatever the case, as does the configured one.
  if (Contains(ToLower(scene), "menu") || scene == buildConfig->GameConfig.MENU_SCENE) CountMenuEntry();
  _Ads->ShowBanner();
}

// Every second entry shows an interstitial, counted across runs.
void KVTools::CountMenuEntry() {
  // With nothing stored the value is 1: the first entry skips and stores 0, the second shows an ad
  // and stores 1, the third skips again.
  const bool skip = Preferences::GetInt(kSkipInterstitialKey, 1) == 1;
  Preferences::SetInt(kSkipInterstitialKey, skip ? 0 : 1);
  if (!skip) _Ads->ShowFullAd(KVCurrencyName::EMPTY, 1);
  Preferences::Save();
}

Routine KVFirstScene::Leave() {
  // Lets the first frame finish. LoadScene then builds KVTools if needed, and the empty name leads
  // to the menu.
  co_await EndOfFrame();
  KVTools::LoadScene("");
}

}  // namespace kv
