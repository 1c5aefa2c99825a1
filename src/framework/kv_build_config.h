#pragma once

#include "services/kv_ad_config.h"

namespace kv {

/// The store that a build is made for.
enum class KVPlatformTarget {
  ANDROID_AMAZON,
  ANDROID_GOOGLEPLAY,
  IOS_APPSTORE,
  MACOS_APPSTORE,
  MACOS_STEAM,
  WINDOWS_STEAM
};

/// The versions, links and store settings of this build.
struct KVBuildConfig {
  struct BuildConfigGame {
    KVPlatformTarget BUILD_PLATFORM = KVPlatformTarget::ANDROID_GOOGLEPLAY;
    std::string BUILD_VERSION;
    std::string MENU_SCENE;
    std::string BUILD_CODE_VERSION;
    std::string BUNDLE_ID;
    std::string PRIVACY_POLICY_URL;
    std::string MORE_GAMES_URL;

    void Describe(Fields& fields) {
      KV_FIELDS(BUILD_PLATFORM, BUILD_VERSION, MENU_SCENE, BUILD_CODE_VERSION, BUNDLE_ID, PRIVACY_POLICY_URL,
                MORE_GAMES_URL);
    }
  };

  /// What every store needs to know.
  struct BuildConfigStore {
    std::string BUNDLE_ID;
    std::string LEADERBOARD;
    KVAdConfig AD_CONFIG;

    void Describe(Fields& fields) { KV_FIELDS(BUNDLE_ID, LEADERBOARD, AD_CONFIG); }
  };
  using BuildConfigIOS = BuildConfigStore;
  using BuildConfigGooglePlay = BuildConfigStore;
  using BuildConfigAmazon = BuildConfigStore;
  using BuildConfigMacOS = BuildConfigStore;
  using BuildConfigSteam = BuildConfigStore;

  BuildConfigGame GameConfig;
  BuildConfigIOS iOS;
  BuildConfigGooglePlay GooglePlay;
  BuildConfigAmazon Amazon;
  BuildConfigMacOS MacOS;
  BuildConfigSteam Steam;

  /// That of the running build.
  const KVAdConfig& GetAdConfig() const { return GooglePlay.AD_CONFIG; }

  void Describe(Fields& fields) { KV_FIELDS(GameConfig, iOS, GooglePlay, Amazon, MacOS, Steam); }
};

}  // namespace kv
