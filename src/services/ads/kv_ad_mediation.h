#pragma once

#include "services/ads/kv_ad_network.h"

namespace kv {

/// Gives each ad request to the first network that can serve it. The last network is our own and always can.
class KVAdMediation : public Component {
 public:
  using AdType = KVAdNetwork::AdType;

  std::vector<Ref<KVAdNetwork>> adNetworks;
  /// Raised in a physics step, so never while the game is paused.
  Event<> OnRewardedCompleted;
  Event<bool> OnRewardedAvailable;
  Event<float> OnBannerHeightChanged;
  bool awaked = false;
  /// A completion waits for the next physics step.
  bool giveUserReward = false;

  void AwakeCustom();
  void Show(AdType adType) const;
  void Hide(AdType adType) const;
  /// Null until the mediation is woken.
  KVAdNetwork* GetNextNetwork(AdType adType) const;
  /// Our own network doesn't count for these two.
  bool RewardedAvailable() const { return OutsideNetworkHas(AdType::REWARDED); }
  bool BannerAvailable() const { return BuildAdConfig().SHOW_BANNER && OutsideNetworkHas(AdType::BANNER); }

  void OnFixedStep() override;

 private:
  bool OutsideNetworkHas(AdType adType) const;
};

}  // namespace kv
