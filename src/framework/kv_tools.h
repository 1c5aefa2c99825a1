#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAds;
class KVSocial;
class KVWallet;
struct KVBuildConfig;

/// The one component that lives for the whole run. It switches scenes, pauses the game and holds the services.
class KVTools : public Component {
 public:
  /// The time scale that the end of a pause restores.
  static inline float oldTimeScale = 1;
  /// Real seconds between the starts of the last two frames.
  static inline float realDeltaTime = 0;
  static inline double lastFrameTime = 0;

  Asset<KVBuildConfig> buildConfig;

  /// Created from its template on first use; so are the three below.
  static KVTools* Instance();
  static KVAds* Ads() { return Instance()->_Ads; }
  static KVWallet* Wallet() { return Instance()->_Wallet; }
  static KVSocial* Social() { return Instance()->_Social; }
  /// Asks without creating it.
  static bool Exists() { return _Instance != nullptr; }
  /// Forgets the run: the next singleton starts the online services again.
  static void ResetRunState();

  /// Through the loading screen. An empty name means the menu.
  static void LoadScene(std::string_view newScene);
  static void PauseGame(bool pause, bool muteAudio);
  static void MuteAudio(bool mute);
  static bool IsMobilePlatform() { return true; }

  void Describe(Fields& fields) override { KV_REQUIRED(buildConfig, _Ads, _Wallet, _Social); }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  static void InitializeServices();
  static void ServicesInitialized();
  void OnNewSceneLoaded(const std::string& scene);
  void CountMenuEntry();

  /// Once in a run, whichever singleton comes first: one found in a scene dies with it and is made anew.
  static inline bool servicesStarted = false;
  // NOLINTBEGIN(bugprone-reserved-identifier)
  static inline Ref<KVTools> _Instance;
  Ref<KVAds> _Ads;
  Ref<KVWallet> _Wallet;
  Ref<KVSocial> _Social;
  // NOLINTEND(bugprone-reserved-identifier)
};

/// Starts the application: the first scene holds nothing else.
class KVFirstScene : public Component {
 public:
  void OnStart() override { StartRoutine(Leave()); }

 private:
  static Routine Leave();
};

}  // namespace kv
