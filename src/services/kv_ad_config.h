#pragma once

#include "engine/core/fields.h"

namespace kv {

/// The ad settings of one store's build.
struct KVAdConfig {
  /// Where the close-ad button stands beside the banner.
  enum class KVCloseAdsButtonSide { LEFT, RIGHT };

  /// The ids of one ad network.
  struct AdNetworkConfigType {
    /// The class name of the network that this record is for.
    std::string NETWORK_NAME;
    std::string APP_ID;
    std::string INTERSTITIAL_ID;
    std::string REWARDED_ID;
    std::string BANNER_ID;

    void Describe(Fields& fields) { KV_FIELDS(NETWORK_NAME, APP_ID, INTERSTITIAL_ID, REWARDED_ID, BANNER_ID); }
  };

  /// The game that our own ads promote.
  std::string BACKFILL_GAME_NAME;
  std::string BACKFILL_GAME_URL;
  std::string BACKFILL_INTERSTITIAL_IMAGE_URL;
  std::string BACKFILL_BANNER_IMAGE_URL;
  std::string BACKFILL_ICON_IMAGE_URL;
  bool SHOW_BANNER = false;
  KVCloseAdsButtonSide CLOSE_AD = KVCloseAdsButtonSide::LEFT;
  std::optional<std::vector<AdNetworkConfigType>> AD_NETWORKS;

  /// Gives the empty record when the network has none.
  void GetNetworkConfig(std::string_view networkName, AdNetworkConfigType& network) const;

  void Describe(Fields& fields) {
    KV_FIELDS(BACKFILL_GAME_NAME, BACKFILL_GAME_URL, BACKFILL_INTERSTITIAL_IMAGE_URL, BACKFILL_BANNER_IMAGE_URL,
              BACKFILL_ICON_IMAGE_URL, SHOW_BANNER, CLOSE_AD, AD_NETWORKS);
  }
};

}  // namespace kv
