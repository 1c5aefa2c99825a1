/*
 * Builds links from the build configuration that KVTools holds and passes them to the URL opener.
 * Any of these calls therefore creates KVTools if it does not exist yet.
 */
#include "framework/kv_links.h"

#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/platform/url_opener.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"

namespace kv {
namespace {

constexpr std::string_view kSupportAddress = "support@korvale.example";

const KVBuildConfig& Config() { return *KVTools::Instance()->buildConfig; }

}  // namespace

void KVMoreGames::ShowMoreGames() { UrlOpener::Open(Config().GameConfig.MORE_GAMES_URL); }

void KVMoreGames::OpenPrivacyPolicy() { UrlOpener::Open(Config().GameConfig.PRIVACY_POLICY_URL); }

void KVRateApp::StartRateApp() { UrlOpener::Open("market://details?id=" + Config().GooglePlay.BUNDLE_ID); }

void KVRateApp::SendEmail(std::string_view subject) {
  const auto& game = Config().GameConfig;
  // With "[BUG] ", a product called Demo, version 1.2 and code 34 on ANDROID_GOOGLEPLAY, this
  // gives "[BUG] Demo - ANDROID GOOGLEPLAY - 1.2(34)". The space after the tag comes from the
  // caller.
  const std::string line =
      fmt::format("{}{} - {} - {}({})", subject, Application::ProductName(),
                  ReplaceAll(EnumName(game.BUILD_PLATFORM), "_", " "), game.BUILD_VERSION, game.BUILD_CODE_VERSION);
  UrlOpener::Open(fmt::format("mailto:{}?subject={}", kSupportAddress, MyEscapeURL(line)));
}

// A mail program would show a "+" as it stands.
std::string KVRateApp::MyEscapeURL(std::string_view url) { return ReplaceAll(UrlOpener::Escape(url), "+", "%20"); }

}  // namespace kv
