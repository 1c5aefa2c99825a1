/*
 * Plays the game's own full-screen ad: Show opens the canvas without its close button and pauses
 * the game, and OnUpdate fills the clock until the button may appear.
 */
#include "services/ads/kv_ad_network_korvale_games.h"

#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/kv_tools.h"
#include "services/kv_ads.h"

namespace kv {
namespace {

constexpr float kInterstitialSeconds = 5;
constexpr float kRewardedSeconds = 20;
constexpr float kDebugSeconds = 1;

}  // namespace

void KVAdNetwork_KorvaleGames::SetNetworkStarted() {
  closeButton = KVTools::Ads()->interstitialCloseButton->Owner();
  for (const AdType adType : {AdType::INTERSTITIAL, AdType::REWARDED, AdType::BANNER}) SetReady(adType, true);
  networkConfig.NETWORK_NAME = Type().name;
  networkStarted = true;
}

void KVAdNetwork_KorvaleGames::Show(AdType adType) {
  // Banner requests end here; KVAds shows the own banner's picture itself.
  if (!networkStarted || (adType != AdType::INTERSTITIAL && adType != AdType::REWARDED)) return;
  closeButton->SetActive(false);
  KVTools::Ads()->interstitialCanvas->Owner()->SetActive(true);
  maxCloseButtonTimeout = adType == AdType::REWARDED ? kRewardedSeconds : kInterstitialSeconds;
  if (Application::IsDebugBuild()) maxCloseButtonTimeout = kDebugSeconds;
  closeButtonTimeOut = maxCloseButtonTimeout;
  KVTools::PauseGame(true, true);
}

void KVAdNetwork_KorvaleGames::OnUpdate() {
  // Also keeps the division below from a zero duration before the first ad.
  if (maxCloseButtonTimeout <= 0 || closeButton->IsActiveSelf()) return;
  // With 5 of 20 seconds left the clock is filled to 0.75.
  KVTools::Ads()->interstitialClock->fillAmount = 1 - closeButtonTimeOut / maxCloseButtonTimeout;
  // Real time, so that the countdown doesn't depend on the time scale of the paused game.
  closeButtonTimeOut -= Time::UnscaledDelta();
  if (closeButtonTimeOut < 0) closeButton->SetActive(true);
}

}  // namespace kv
