/*
 * Gives tests a harness whose game has been constructed but not run, so that they can alter the ad
 * settings first and then let Open run the opening frames and load a scene. The static helpers
 * read the one running game, so they need no harness object at hand.
 */
#pragma once

#include "engine/scene/scene.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"
#include "kvtool/harness/harness.h"
#include "support/test_support.h"

namespace kv {

/// The game before its first frame, so that a test can still change the build configuration.
class ServicesGame : public tool::Harness {
 public:
  // Options is static because it runs before the base class, and so any object to call it on,
  // exists.
  explicit ServicesGame(OnlineSettings online = {}) : Harness(Options(std::move(online))) {}

  static KVAdConfig& AdConfig() { return KVTools::Instance()->buildConfig->GooglePlay.AD_CONFIG; }
  static bool Shows(std::string_view widget) { return FindWidget(widget).has_value(); }
  std::string ProfileFile(const std::string& name) const { return ProfileFolder() + "/" + name; }

  // A failed ASSERT_TRUE only leaves this method: the calling test goes on, with the failure
  // recorded.
  void Open(std::string_view scene = "KVToolsTestScene") {
    Run(0.1);
    Load(scene);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return Scene::Name() == scene; }, 30));
    Run(0.5);
  }

 private:
  static tool::HarnessOptions Options(OnlineSettings online) {
    tool::HarnessOptions options;
    options.game.online = std::move(online);
    return options;
  }
};

}  // namespace kv
