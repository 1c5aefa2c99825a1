#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;
class Text;

/// Loads the next scene behind a progress bar. It runs on real time, so a paused game can leave through it.
class KVLoadingScene : public Component {
 public:
  /// Empty means the menu.
  static inline std::string nextSceneName;

  Ref<Text> percentage;
  Ref<Image> imageBar;
  Ref<Text> versionText;
  /// A notice that appears late in a load.
  Ref<Object> mayTakeAwhile;
  bool loadingStarted = false;

  void Describe(Fields& fields) override { KV_REQUIRED(percentage, imageBar, versionText, mayTakeAwhile); }
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Load(std::string scene);
  void ShowProgress(float progress);
};

}  // namespace kv
