/*
 * Gives a network its ids from the build's ad configuration and starts it.
 */
#include "services/ads/kv_ad_network.h"

#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"

namespace kv {

const KVAdConfig& BuildAdConfig() { return KVTools::Instance()->buildConfig->GetAdConfig(); }

void KVAdNetwork::StartNetwork() {
  BuildAdConfig().GetNetworkConfig(Type().name, networkConfig);
  // Cleared before the start, because an override of SetNetworkStarted may already mark ads as
  // ready.
  adTypeIsReady = {};
  SetNetworkStarted();
}

}  // namespace kv
