#pragma once

#include <atomic>
#include <mutex>

#include "engine/scene/component.h"
#include "services/kv_wallet.h"

namespace kv {

class RectTransform;
class Text;

/// The framework's test scene: a log viewer, buttons for ads and links, and four cubes textured from a bundle.
class KVToolsTest : public Component {
 public:
  Ref<Text> rewardText;
  Ref<RectTransform> canvasMainRectTransform;
  Ref<Object> cubeRED;
  Ref<Object> cubeGREEN;
  Ref<Object> cubeBLUE;
  Ref<Object> cubeWHITE;
  /// The overlay that shows the log, and its text.
  Ref<Object> logOverlay;
  Ref<Text> logText;
  bool showLog = false;

  void ShowLog() { SetLogShown(true); }
  void HideLog() { SetLogShown(false); }
  static void Reload();
  /// Forgets every preference, and reloads.
  static void Reset();
  static void ShowMoreGames();
  static void Rate();
  static void SendFeedback();
  static void ShowBanner();
  static void HideBanner();
  static void ShowInterstitial();
  static void ShowRewarded();
  static void ShowMediationTestScreen();

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void LoadTestTextures() const;
  void SetLogShown(bool shown);
  /// Called on any thread.
  void AppendToLog(LogLevel level, std::string_view message);

  std::mutex logMutex_;
  std::string logMessage;
  std::atomic<double> realtimeSinceStartup = 0;  ///< s
  std::optional<LogListener> logListener_;
};

}  // namespace kv
