/*
 * Connects the ad provider to the mediation. SetNetworkStarted begins the consent flow, and
 * OnUpdate waits for its end or the timeout before it calls Initialize. Once the provider has
 * started, one ad of each kind is requested. Each request guards itself with a flag, and a closed,
 * failed or missing full-screen ad leads to the next request, so loading goes on by itself.
 */
#include "services/ads/kv_ad_network_sdk.h"

#include "engine/platform/preferences.h"
#include "framework/kv_tools.h"
#include "online/online_services.h"
#include "services/kv_ads.h"

namespace kv {
namespace {

constexpr float kConsentSeconds = 15;
constexpr float kRetrySeconds = 30;

void PauseGame() { KVTools::PauseGame(true, true); }
void ResumeGame() { KVTools::PauseGame(false, true); }

}  // namespace

void KVAdNetwork_Sdk::SetNetworkStarted() {
  // Needed first, since the consent flow calls the provider at once.
  provider_ = Owner()->GetInChildren<AdProvider>();
  StartConsentFlow();
  networkStarted = true;
}

void KVAdNetwork_Sdk::StartConsentFlow() {
  initializeTimeOut = kConsentSeconds;
  // Set before the provider is asked, so the wait is already on if the answer comes immediately.
  startCountDown = true;
  provider_->UpdateConsentInformation(false, [this](const std::string& error) {
    if (error.empty()) return LoadConsentForm();
    // An error ends the flow without another try; OnUpdate then goes by the consent status as it
    // stands.
    initialize = true;
  });
}

void KVAdNetwork_Sdk::LoadConsentForm() {
  if (provider_->IsConsentFormAvailable()) {
    provider_->LoadConsentForm(std::bind_front(&KVAdNetwork_Sdk::OnConsentFormLoaded, this));
  } else {
    initialize = true;
  }
}

void KVAdNetwork_Sdk::OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, const std::string& error) {
  // The form is shown only while consent is still required. Otherwise the flow is finished and the
  // loaded form is dropped.
  if (!error.empty() || provider_->GetConsentStatus() != ConsentStatus::Required) {
    initialize = true;
    return;
  }
  // Kept in a member so that the form stays alive while it is open.
  _consentForm = std::move(form);
  _consentForm->Show([this](const std::string& showError) {
    // Closing the form leads back to the start of this loop, which ends when no form is available,
    // an error comes or the status is no longer Required.
    if (showError.empty()) return LoadConsentForm();
    initialize = true;
  });
}

// Silence is not consent: a form that fails, or is still open when the time runs out, leaves tracking off.
bool KVAdNetwork_Sdk::IsTrackingAllowed() const {
  const ConsentStatus status = provider_->GetConsentStatus();
  return status != ConsentStatus::Required && status != ConsentStatus::Refused;
}

void KVAdNetwork_Sdk::OnUpdate() {
  // After the provider's start this returns at once, so a late answer to the form can't start it a
  // second time.
  if (!startCountDown || sdkInitialized) return;
  // Waits only while there is neither an answer nor a timeout; an answer after 3 seconds starts
  // the provider in the next update, not after 15.
  if (!initialize && initializeTimeOut >= 0) {
    initializeTimeOut -= Time::Delta();
    return;
  }
  startCountDown = false;
  formResult = IsTrackingAllowed();
  Initialize(formResult);
}

void KVAdNetwork_Sdk::Initialize(bool tracking) {
  sdkInitialized = true;
  if (Analytics::IsAvailable()) {
    if (tracking) Analytics::StartDataCollection();
    // KVAds reads this before it sends a reward event, and sends one only when it finds 1.
    Preferences::SetInt(KVAds::kUserTrackingKey, tracking ? 1 : 0);
  }
  Preferences::Save();

  // One answer decides all the consent settings; doNotSell is its opposite.
  const AdPrivacy privacy{.sameAppKey = tracking,
                          .userConsent = tracking,
                          .doNotSell = !tracking,
                          .ageRestricted = false,
                          .partnerMetadata = {{"privacy.consent", tracking}}};
  // The ads are requested in the callback, once the provider has the privacy settings and has
  // started.
  provider_->Initialize(privacy, [this] {
    RequestInterstitial();
    RequestRewarded();
    RequestBanner();
  });
}

void KVAdNetwork_Sdk::RetryLater(void (KVAdNetwork_Sdk::*request)()) {
  CallAfter(kRetrySeconds, std::bind_front(request, this));
}

void KVAdNetwork_Sdk::WatchFullScreenAd(FullScreenAd& ad, void (KVAdNetwork_Sdk::*request)()) {
  ad.opened.Subscribe(this, PauseGame);
  ad.closed.Subscribe(this, ResumeGame);
  ad.closed.Subscribe(this, request);
  ad.failedToShow.Subscribe(this, ResumeGame);
  // An ad that couldn't be shown is replaced after the retry delay, whereas a closed one is
  // replaced at once.
  ad.failedToShow.Subscribe(this, [this, request] { RetryLater(request); });
}

void KVAdNetwork_Sdk::RequestInterstitial() {
  // A second call while a load is running returns here, so there is one load at a time.
  if (std::exchange(requestingInterstitial, true)) return;
  SetReady(AdType::INTERSTITIAL, false);
  interstitialAd.reset();
  const auto onLoaded = [this](std::shared_ptr<FullScreenAd> ad, const std::string& /*error*/) {
    // Released before the retry is planned, or the retry would stop at the guard above.
    requestingInterstitial = false;
    if (!ad) return RetryLater(&KVAdNetwork_Sdk::RequestInterstitial);
    interstitialAd = std::move(ad);
    WatchFullScreenAd(*interstitialAd, &KVAdNetwork_Sdk::RequestInterstitial);
    // A closed interstitial reports the same completion as an earned reward. KVAds tells them
    // apart by the currency it remembered, which is EMPTY for an interstitial.
    interstitialAd->closed.Subscribe(this, [this] { RewardedCompleted(); });
    SetReady(AdType::INTERSTITIAL, true);
  };
  provider_->LoadFullScreenAd(FullScreenAd::Kind::Interstitial, networkConfig.INTERSTITIAL_ID, onLoaded);
}

void KVAdNetwork_Sdk::RequestRewarded() {
  if (std::exchange(requestingRewarded, true)) return;
  SetReady(AdType::REWARDED, false);
  // Tells listeners at once that no rewarded ad is on hand while the next one loads.
  RewardedAvailable(false);
  rewardedAd.reset();
  const auto onLoaded = [this](std::shared_ptr<FullScreenAd> ad, const std::string& /*error*/) {
    requestingRewarded = false;
    if (!ad) {
      RewardedAvailable(false);
      return RetryLater(&KVAdNetwork_Sdk::RequestRewarded);
    }
    rewardedAd = std::move(ad);
    WatchFullScreenAd(*rewardedAd, &KVAdNetwork_Sdk::RequestRewarded);
    rewardedAd->rewardEarned.Subscribe(this, ResumeGame);
    rewardedAd->rewardEarned.Subscribe(this, [this] { RewardedCompleted(); });
    SetReady(AdType::REWARDED, true);
    RewardedAvailable(true);
  };
  provider_->LoadFullScreenAd(FullScreenAd::Kind::Rewarded, networkConfig.REWARDED_ID, onLoaded);
}

void KVAdNetwork_Sdk::RequestBanner() {
  // The setting is tested first, so a build without banners never sets the flag.
  if (!BuildAdConfig().SHOW_BANNER || std::exchange(requestingBanner, true)) return;
  SetReady(AdType::BANNER, false);
  bannerAd = provider_->CreateBanner(networkConfig.BANNER_ID);
  bannerAd->loaded.Subscribe(this, &KVAdNetwork_Sdk::OnBannerLoaded);
  bannerAd->failedToLoad.Subscribe(this, &KVAdNetwork_Sdk::OnBannerFailed);
  bannerAd->Load();
}

void KVAdNetwork_Sdk::OnBannerLoaded() {
  // Must precede the height event from the calls below, since KVAds asks during that event whether
  // a network has a banner.
  SetReady(AdType::BANNER, true);
  // Follows the wish that KVAds stored last, which may have changed while the banner was loading.
  Preferences::GetInt(KVAds::kShowBannerKey) != 0 ? ShowBannerAd() : HideBannerAd();
  requestingBanner = false;
}

void KVAdNetwork_Sdk::OnBannerFailed() {
  SetReady(AdType::BANNER, false);
  bannerHeight = 0;
  // Lets KVAds put its own banner in place, which works because the banner was marked as not ready
  // above.
  BannerHeightChanged(0);
  requestingBanner = false;
  RetryLater(&KVAdNetwork_Sdk::RequestBanner);
}

void KVAdNetwork_Sdk::ShowBannerAd() {
  if (Preferences::GetInt(KVAds::kShowBannerKey) != 1) return;
  bannerAd->SetVisible(true);
  bannerHeight = bannerAd->HeightInPixels();
  BannerHeightChanged(bannerHeight);
}

void KVAdNetwork_Sdk::HideBannerAd() {
  bannerAd->SetVisible(false);
  BannerHeightChanged(0);
}

void KVAdNetwork_Sdk::Show(AdType adType) {
  if (!networkStarted) return;
  // Without a banner object this starts a load, and OnBannerLoaded shows the result if it is still
  // wanted.
  if (adType == AdType::BANNER) bannerAd ? ShowBannerAd() : RequestBanner();
  if (adType == AdType::REWARDED && rewardedAd) rewardedAd->Show();
  if (adType == AdType::INTERSTITIAL && interstitialAd) interstitialAd->Show();
}

void KVAdNetwork_Sdk::Hide(AdType adType) {
  if (networkStarted && adType == AdType::BANNER && bannerAd) HideBannerAd();
}

}  // namespace kv
