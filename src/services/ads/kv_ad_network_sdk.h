#pragma once

#include "online/ads/ad_provider.h"
#include "services/ads/kv_ad_network.h"

namespace kv {

/// The adapter to the `AdProvider` on or below its object. It settles the player's consent, and then keeps one ad of
/// each kind loaded. The game is paused while a full-screen ad is open.
class KVAdNetwork_Sdk : public KVAdNetwork {
 public:
  std::shared_ptr<BannerAd> bannerAd;
  std::shared_ptr<FullScreenAd> interstitialAd;
  std::shared_ptr<FullScreenAd> rewardedAd;
  bool sdkInitialized = false;
  bool requestingInterstitial = false;
  bool requestingRewarded = false;
  bool requestingBanner = false;
  /// The provider's start waits for the consent flow.
  bool startCountDown = false;
  float initializeTimeOut = 15;  ///< s until the provider starts without an answer
  /// Whether tracking is allowed, as far as the consent flow has come.
  bool formResult = true;
  /// The consent flow has finished.
  bool initialize = false;

  void SetNetworkStarted() override;
  void Show(AdType adType) override;
  void Hide(AdType adType) override;
  void OnUpdate() override;

 private:
  void StartConsentFlow();
  void LoadConsentForm();
  void OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, const std::string& error);
  bool IsTrackingAllowed() const;
  void Initialize(bool tracking);

  void RequestInterstitial();
  void RequestRewarded();
  void RequestBanner();
  void WatchFullScreenAd(FullScreenAd& ad, void (KVAdNetwork_Sdk::*request)());
  void RetryLater(void (KVAdNetwork_Sdk::*request)());
  void OnBannerLoaded();
  void OnBannerFailed();
  void ShowBannerAd();
  void HideBannerAd();

  Ref<AdProvider> provider_;
  std::shared_ptr<ConsentForm> _consentForm;
};

}  // namespace kv
