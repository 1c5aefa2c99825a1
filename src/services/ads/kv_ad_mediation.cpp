/*
 * Puts the ad networks behind one interface. AwakeCustom adds and starts them in order of
 * preference, and passes their events on as its own. Show and Hide go to the first started network
 * that has the ad, or else to the last one.
 */
#include "services/ads/kv_ad_mediation.h"

#include <algorithm>

#include "services/ads/kv_ad_network_korvale_games.h"
#include "services/ads/kv_ad_network_sdk.h"

namespace kv {

void KVAdMediation::AwakeCustom() {
  // The order matters: the last entry is both the fallback and the one that OutsideNetworkHas
  // leaves out.
  adNetworks = {Owner()->Add<KVAdNetwork_Sdk>(), Owner()->Add<KVAdNetwork_KorvaleGames>()};
  for (KVAdNetwork* network : adNetworks) {
    network->StartNetwork();
    network->OnRewardedCompleted.Subscribe(this, [this] { giveUserReward = true; });
    network->OnRewardedAvailable.Subscribe(this, [this](bool available) { OnRewardedAvailable.Raise(available); });
    network->OnBannerHeightChanged.Subscribe(this, [this](float height) { OnBannerHeightChanged.Raise(height); });
  }
  awaked = true;
}

void KVAdMediation::Show(AdType adType) const {
  if (awaked) GetNextNetwork(adType)->Show(adType);
}

void KVAdMediation::Hide(AdType adType) const {
  if (awaked) GetNextNetwork(adType)->Hide(adType);
}

KVAdNetwork* KVAdMediation::GetNextNetwork(AdType adType) const {
  for (KVAdNetwork* network : adNetworks) {
    if (network->networkStarted && network->AdAvailable(adType)) return network;
  }
  return adNetworks.empty() ? nullptr : adNetworks.back().Get();
}

bool KVAdMediation::OutsideNetworkHas(AdType adType) const {
  // The check for an empty list comes first, since end() - 1 needs at least one entry.
  return !adNetworks.empty() && std::any_of(adNetworks.begin(), adNetworks.end() - 1,
                                            [adType](KVAdNetwork* network) { return network->AdAvailable(adType); });
}

void KVAdMediation::OnFixedStep() {
  // The flag is cleared before the event, so a completion during the event waits for the next
  // step. Several completions before one step raise a single event.
  if (std::exchange(giveUserReward, false)) OnRewardedCompleted.Raise();
}

}  // namespace kv
