#pragma once

#include "services/ads/kv_ad_network.h"

namespace kv {

class Button;
class Text;

/// The ad mediation's test scene: one row for each network.
class KVToolsMediationTest : public Component {
 public:
  Asset<Template> mediationPrefab;
  Ref<Object> mediationGroup;

  void Describe(Fields& fields) override { KV_REQUIRED(mediationPrefab, mediationGroup); }
  void OnStart() override;
};

/// A row of buttons that show one network's ads, past the mediation.
class KVToolsMediationNetworkTest : public Component {
 public:
  Ref<Text> networkName;
  Ref<KVAdNetwork> adNetwork;
  bool showBanner = false;
  Ref<Button> interstitialButton;
  Ref<Button> rewardedButton;
  Ref<Button> bannerbutton;
  float t = 0;  ///< s since the buttons were refreshed

  void Initialize();
  void ShowInterstitial() const { adNetwork->Show(KVAdNetwork::AdType::INTERSTITIAL); }
  void ShowRewarded() const { adNetwork->Show(KVAdNetwork::AdType::REWARDED); }
  void ToggleBanner();

  void Describe(Fields& fields) override {
    KV_REQUIRED(networkName, interstitialButton, rewardedButton, bannerbutton);
    KV_OPERATIONS(ShowInterstitial, ShowRewarded, ToggleBanner);
  }
  void OnUpdate() override;

 private:
  void RefreshButtons() const;
};

}  // namespace kv
