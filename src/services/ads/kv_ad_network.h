#pragma once

#include "engine/scene/component.h"
#include "services/kv_ad_config.h"

namespace kv {

/// The base of the ad networks that the mediation chooses among.
class KVAdNetwork : public Component {
 public:
  enum class AdType { INTERSTITIAL, REWARDED, BANNER, NONE };

  /// A rewarded video was earned, or an interstitial closed.
  Event<> OnRewardedCompleted;
  Event<bool> OnRewardedAvailable;
  /// In screen pixels.
  Event<float> OnBannerHeightChanged;
  bool networkStarted = false;
  /// By `AdType`.
  std::array<bool, 4> adTypeIsReady{};
  float bannerHeight = 0;  ///< screen pixels
  KVAdConfig::AdNetworkConfigType networkConfig;

  /// Finds this network's record in the build's ad configuration, by class name, and starts it.
  void StartNetwork();

  virtual void SetNetworkStarted() { networkStarted = true; }
  virtual bool AdAvailable(AdType adType) const { return adTypeIsReady[static_cast<size_t>(adType)]; }
  virtual void Show(AdType /*adType*/) {}
  virtual void Hide(AdType /*adType*/) {}

 protected:
  void SetReady(AdType adType, bool ready) { adTypeIsReady[static_cast<size_t>(adType)] = ready; }
  void BannerHeightChanged(float height) const { OnBannerHeightChanged.Raise(height); }
  void RewardedCompleted() const { OnRewardedCompleted.Raise(); }
  void RewardedAvailable(bool available) const { OnRewardedAvailable.Raise(available); }
};

/// The ad configuration of the running build.
const KVAdConfig& BuildAdConfig();

}  // namespace kv
