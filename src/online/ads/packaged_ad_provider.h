#pragma once

#include "online/ads/ad_provider.h"

namespace kv {

/// An ad provider that needs no network: it shows the creatives that ship with the game, in turn. Consent is required
/// whenever the game is set to use a server. A load fails for an empty ad unit id, and while this is disabled.
class PackagedAdProvider : public AdProvider {
 public:
  // Names of packaged templates, which are loaded only when they are needed.
  std::string consentForm;
  std::string fullScreenFrame;
  std::string testScreen;
  std::vector<std::string> interstitials;
  std::vector<std::string> videos;
  std::vector<std::string> banners;

  void UpdateConsentInformation(bool underAgeOfConsent, std::function<void(const std::string&)> done) override;
  ConsentStatus GetConsentStatus() const override { return status_; }
  bool IsConsentFormAvailable() const override { return status_ == ConsentStatus::Required; }
  void LoadConsentForm(Loaded<ConsentForm> done) override;

  void Initialize(const AdPrivacy& privacy, std::function<void()> done) override;
  void LoadFullScreenAd(FullScreenAd::Kind kind, const std::string& adUnitId, Loaded<FullScreenAd> done) override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId) override;
  void ShowTestScreen() override;

  /// What `Initialize` was told; nothing before that.
  const std::optional<AdPrivacy>& Privacy() const { return privacy_; }

  void Describe(Fields& fields) override {
    KV_REQUIRED(consentForm, fullScreenFrame, testScreen, interstitials, videos, banners);
  }
  void OnLoaded(Loader& loader) override;

 private:
  class Form;
  class Screen;
  class Banner;

  /// Runs `call` in the next frame, paused or not.
  void Later(std::function<void()> call);
  /// Empty when an ad can be had.
  std::string LoadError(const std::string& adUnitId, const std::vector<std::string>& creatives) const;
  void RecordConsent(bool given);

  ConsentStatus status_ = ConsentStatus::Unknown;
  std::optional<AdPrivacy> privacy_;
};

}  // namespace kv
