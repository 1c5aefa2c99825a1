/*
 * The game's single entry to ads. ShowBanner and HideBanner store the wish, switch the canvas and
 * pass the request to the mediation, whose height events return to
 * AdMediation_OnBannerHeightChanged to settle the layout. ShowFullAd remembers the reward, and
 * KVAdMediation_FullAdCompleted pays it out when the mediation reports the end.
 */
#include "services/kv_ads.h"

#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"
#include "online/online_services.h"
#include "services/ads/kv_ad_mediation.h"

namespace kv {
namespace {

using AdType = KVAdNetwork::AdType;

constexpr float kBannerDecisionFrames = 5;
constexpr float kOwnBannerHeight = 100;  // screen pixels

const KVBuildConfig& BuildConfig() { return *KVTools::Instance()->buildConfig; }

void StoreShowBanner(bool show) {
  Preferences::SetInt(KVAds::kShowBannerKey, show ? 1 : 0);
  Preferences::Save();
}

}  // namespace

void KVAds::Describe(Fields& fields) {
  KV_REQUIRED(closeAdsButtonLeft, closeAdsButtonRight, bannerImage, bannerCanvas, bannerBackground, adMediation,
              interstitialCanvas, interstitialCloseButton, interstitialClock);
  KV_FIELDS(storeButtons);
  KV_OPERATIONS(ShowBanner, HideBanner, KVAdMediation_FullAdCompleted);
}

void KVAds::AwakeCustom() {
  for (Object* button : storeButtons) {
    // Leaves visible only the buttons whose object is named exactly like the build's platform.
    button->SetActive(button->Name() == EnumName(BuildConfig().GameConfig.BUILD_PLATFORM));
  }
  const bool showBanner = BuildAdConfig().SHOW_BANNER;
  // Stored before the mediation wakes, because the SDK network reads it when a banner has loaded.
  StoreShowBanner(showBanner);
  interstitialCanvas->Owner()->SetActive(false);

  adMediation->AwakeCustom();
  adMediation->OnRewardedCompleted.Subscribe(this, &KVAds::KVAdMediation_FullAdCompleted);
  adMediation->OnRewardedAvailable.Subscribe(this, [this](bool available) { OnRewardedAvailable.Raise(available); });
  adMediation->OnBannerHeightChanged.Subscribe(this, &KVAds::AdMediation_OnBannerHeightChanged);
  // Comes last, since the mediation ignores Show and Hide until it is awake.
  showBanner ? ShowBanner() : HideBanner();
}

bool KVAds::ShouldShowBanner() const {
  return Scene::Name() != BuildConfig().GameConfig.MENU_SCENE && BuildAdConfig().SHOW_BANNER &&
         !Contains(ToLower(Scene::Name()), "loading");
}

void KVAds::ShowBanner() {
  // Drops an earlier request, so repeated calls lead to one decision.
  CancelCall(bannerDecision_);
  // Five frames at the present frame time, so 0.1 s when a frame takes 0.02 s. The scene is judged
  // when the call runs, not when it is planned.
  bannerDecision_ = CallAfter(Time::Delta() * kBannerDecisionFrames, [this] { ShowBannerInvoke(); });
}

void KVAds::ShowBannerInvoke() {
  if (!ShouldShowBanner()) return HideBanner();
  // Must precede the mediation's Show, because the SDK network shows its banner only when it finds
  // this value set.
  StoreShowBanner(true);
  bannerCanvas->Owner()->SetActive(true);
  const KVAdConfig::KVCloseAdsButtonSide side = BuildAdConfig().CLOSE_AD;
  closeAdsButtonLeft->SetActive(side == KVAdConfig::KVCloseAdsButtonSide::LEFT);
  closeAdsButtonRight->SetActive(side == KVAdConfig::KVCloseAdsButtonSide::RIGHT);
  adMediation->Show(AdType::BANNER);
  // Called directly because our own network raises no height event for a banner.
  AdMediation_OnBannerHeightChanged(bannerHeight);
}

void KVAds::HideBanner() {
  // Without this, a show planned shortly before would bring the banner back.
  CancelCall(bannerDecision_);
  StoreShowBanner(false);
  bannerCanvas->Owner()->SetActive(false);
  closeAdsButtonLeft->SetActive(false);
  closeAdsButtonRight->SetActive(false);
  adMediation->Hide(AdType::BANNER);
  AdMediation_OnBannerHeightChanged(0);
}

void KVAds::AdMediation_OnBannerHeightChanged(float newHeight) {
  const bool ownBanner = !adMediation->BannerAvailable() && ShouldShowBanner();
  bannerImage->SetActive(ownBanner);
  // Our own banner overrides the reported height: at 100 pixels and a canvas scale of 2, the
  // background's top offset becomes 50 canvas units.
  bannerHeight = ownBanner ? kOwnBannerHeight : newHeight;
  bannerBackground->SetOffsetMax({0, bannerHeight / bannerCanvas->ScaleFactor()});
  OnBannerHeightChanged.Raise(bannerHeight);
}

bool KVAds::RewardedAvailable() const { return adMediation->RewardedAvailable(); }

bool KVAds::ShowFullAd(KVCurrencyName currencyName, float currencyAmount) {
  HideBanner();
  // EMPTY asks for an interstitial, which earns nothing, so its amount is set to 0 whatever the
  // caller passed.
  const bool interstitial = currencyName == KVCurrencyName::EMPTY;
  currencyNameDisplayed = currencyName;
  currencyAmountDisplayed = interstitial ? 0 : currencyAmount;
  // Only a rewarded ad can be refused. An interstitial always finds a network, since our own is
  // the fallback.
  if (!interstitial && !RewardedAvailable()) return false;
  adMediation->Show(interstitial ? AdType::INTERSTITIAL : AdType::REWARDED);
  return true;
}

void KVAds::KVAdMediation_FullAdCompleted() {
  KVTools::PauseGame(false, true);
  ShowBanner();
  // Must run before the currency is cleared below, since it reads the remembered name.
  SendRewardedEvent();
  // Forgotten first, since a subscriber may start the next ad.
  const KVCurrencyName currency = std::exchange(currencyNameDisplayed, KVCurrencyName::EMPTY);
  const float amount = std::exchange(currencyAmountDisplayed, 0);
  // Also reached after an interstitial, then with EMPTY and 0.
  KVTools::Wallet()->AddCurrencyAmount(currency, amount);
  OnRewardedCompleted.Raise(currency, amount);
}

void KVAds::SendRewardedEvent() const {
  // The value that the SDK network stored after the consent flow; without 1 no event is sent.
  const bool tracking = Preferences::GetInt(kUserTrackingKey) == 1;
  if (currencyNameDisplayed == KVCurrencyName::EMPTY || !tracking || !Analytics::IsAvailable()) return;
  Analytics::SendEvent("REWARDED", Data::Map({{"virtualCurrencyName", EnumName(currencyNameDisplayed)}}));
}

}  // namespace kv
