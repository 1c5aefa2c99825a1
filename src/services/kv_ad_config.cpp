/*
 * Looks up the ids of one ad network by name in the build's list.
 */
#include "services/kv_ad_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace kv {

void KVAdConfig::GetNetworkConfig(std::string_view networkName, AdNetworkConfigType& network) const {
  // Emptied first, so that no ids of an earlier lookup remain when nothing is found.
  network = {};
  if (!AD_NETWORKS) return LogError("[KVAdConfig] Network not found: {}", networkName);
  // Only the name asked for is trimmed; the listed names must match it exactly.
  const auto found = std::ranges::find(*AD_NETWORKS, Trim(networkName), &AdNetworkConfigType::NETWORK_NAME);
  if (found != AD_NETWORKS->end()) network = *found;
}

}  // namespace kv
