#pragma once

#include "engine/scene/component.h"
#include "services/kv_wallet.h"

namespace kv {

class Button;
class Canvas;
class Image;
class KVAdMediation;
class RectTransform;

/// The game's one way to advertising: it decides when the banner shows, plays full-screen ads and pays their rewards.
/// Until `AwakeCustom` it takes every call and shows nothing.
class KVAds : public Component {
 public:
  /// Whether the banner should be on screen now.
  static constexpr std::string_view kShowBannerKey = "SHOW_BANNER";
  /// 1 when the player allows tracking.
  static constexpr std::string_view kUserTrackingKey = "USER_TRACKING";

  /// After the amount went into the wallet. An interstitial raises it too, with `EMPTY` and 0.
  Event<KVCurrencyName, float> OnRewardedCompleted;
  Event<bool> OnRewardedAvailable;
  /// In screen pixels; 0 when the banner is hidden.
  Event<float> OnBannerHeightChanged;

  Ref<Object> closeAdsButtonLeft;
  Ref<Object> closeAdsButtonRight;
  /// Our own picture, which stands in when no network has a banner.
  Ref<Object> bannerImage;
  Ref<Canvas> bannerCanvas;
  Ref<RectTransform> bannerBackground;
  Ref<KVAdMediation> adMediation;
  /// Our own full-screen ad.
  Ref<Canvas> interstitialCanvas;
  Ref<Button> interstitialCloseButton;
  Ref<Image> interstitialClock;
  /// Each is named after a `KVPlatformTarget`.
  std::vector<Ref<Object>> storeButtons;
  /// What the full-screen ad that is showing will pay.
  KVCurrencyName currencyNameDisplayed = KVCurrencyName::EMPTY;
  float currencyAmountDisplayed = 0;
  float bannerHeight = 0;  ///< screen pixels

  void AwakeCustom();
  /// Decides a few frames from now, by `ShouldShowBanner`.
  void ShowBanner();
  void HideBanner();
  bool ShouldShowBanner() const;
  /// An interstitial for `EMPTY`, otherwise a rewarded video. False when there is no video to show.
  bool ShowFullAd(KVCurrencyName currencyName, float currencyAmount);
  bool RewardedAvailable() const;
  void KVAdMediation_FullAdCompleted();
  void AdMediation_OnBannerHeightChanged(float newHeight);

  void Describe(Fields& fields) override;

 private:
  void ShowBannerInvoke();
  void SendRewardedEvent() const;

  TaskId bannerDecision_{};
};

}  // namespace kv
