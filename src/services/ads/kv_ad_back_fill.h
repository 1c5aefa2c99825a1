#pragma once

#include "engine/scene/component.h"
#include "services/kv_ad_config.h"

namespace kv {

class Image;
class Text;

/// Keeps the pictures of our own ads up to date, from a text on the maker's content server.
class KVAdBackFill : public Component {
 public:
  Ref<Image> backFillIcon;
  /// The picture of the full-screen ad.
  Ref<Image> backFillImage;
  Ref<Image> bannerImage;
  Ref<Text> backFillGameName;
  /// The text of this run differs from the stored one.
  bool hasNewConfig = false;

  /// Opens the promoted game's page.
  void OpenBackFillBanner();
  /// `config` with the values of a backfill text, whose lines are a key, "|" and a value.
  static KVAdConfig ParseBackFillConfig(std::string_view text, KVAdConfig config);

  void Describe(Fields& fields) override {
    KV_REQUIRED(backFillIcon, backFillImage, bannerImage, backFillGameName);
    KV_OPERATIONS(OpenBackFillBanner);
  }
  void OnStart() override { StartRoutine(Refresh()); }

 private:
  Routine Refresh();
  Routine LoadBackFillConfig(std::string newConfig);
};

}  // namespace kv
