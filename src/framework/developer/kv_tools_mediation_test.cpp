/*
 * Builds a row for each ad network at the start, and lets the row show that network's ads and keep
 * its buttons in step with what is available. The network must be assigned to a row before
 * Initialize, which reads it for the label and the buttons.
 */
#include "framework/developer/kv_tools_mediation_test.h"

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/kv_tools.h"
#include "services/ads/kv_ad_mediation.h"
#include "services/kv_ads.h"

namespace kv {

using AdType = KVAdNetwork::AdType;

void KVToolsMediationTest::OnStart() {
  for (KVAdNetwork* network : KVTools::Ads()->adMediation->adNetworks) {
    auto* row = Instantiate(mediationPrefab, mediationGroup)->Get<KVToolsMediationNetworkTest>();
    row->adNetwork = network;
    row->Initialize();
  }
}

void KVToolsMediationNetworkTest::Initialize() {
  RefreshButtons();
  networkName->text = adNetwork ? adNetwork->Type().name : "ERROR";
  // A row without a network is labelled ERROR, has its buttons off and is disabled, so it doesn't
  // go on refreshing.
  if (adNetwork) return Owner()->SetName(networkName->text);
  SetEnabled(false);
  LogError("NULL on Initialize: {}", Owner()->Path());
}

void KVToolsMediationNetworkTest::OnUpdate() {
  constexpr float kRefreshSeconds = 0.3f;
  t += Time::Delta();
  // Availability is asked for about three times a second and not in each frame.
  if (t <= kRefreshSeconds) return;
  t = 0;
  RefreshButtons();
}

void KVToolsMediationNetworkTest::RefreshButtons() const {
  interstitialButton->interactable = adNetwork && adNetwork->AdAvailable(AdType::INTERSTITIAL);
  rewardedButton->interactable = adNetwork && adNetwork->AdAvailable(AdType::REWARDED);
  bannerbutton->interactable = adNetwork && adNetwork->AdAvailable(AdType::BANNER);
}

void KVToolsMediationNetworkTest::ToggleBanner() {
  // Flipped first, so the first press shows the banner and the next one hides it.
  showBanner = !showBanner;
  showBanner ? adNetwork->Show(AdType::BANNER) : adNetwork->Hide(AdType::BANNER);
}

}  // namespace kv
