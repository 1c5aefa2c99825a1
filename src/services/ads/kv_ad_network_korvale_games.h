#pragma once

#include "services/ads/kv_ad_network.h"

namespace kv {

/// Our own network, which is always ready: it shows the ad facade's full-screen canvas and counts it down.
class KVAdNetwork_KorvaleGames : public KVAdNetwork {
 public:
  float closeButtonTimeOut = 0;     ///< s of real time left
  float maxCloseButtonTimeout = 0;  ///< s
  Ref<Object> closeButton;

  void SetNetworkStarted() override;
  void Show(AdType adType) override;
  void OnUpdate() override;
};

}  // namespace kv
