/*
 * Serves ads and the consent question from packaged templates, with no network. The consent status
 * comes from the saved answer or the settings, and a shown form updates both status and saved
 * answer. `Initialize` must come before loading, because its stored privacy choice also marks the
 * provider as running. Answers to requests go through `Later`, so a caller has returned before its
 * callback runs. Each full-screen ad or banner then picks its creative by a saved turn, the former
 * when shown and the latter when loaded.
 */
#include "online/ads/packaged_ad_provider.h"

#include "engine/assets/resources.h"
#include "engine/core/jobs.h"
#include "engine/platform/preferences.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "online/ads/ad_screens.h"
#include "online/online_settings.h"

namespace kv {
namespace {

/// 1 when the player agreed and 0 when they refused; absent until they have answered.
constexpr std::string_view kConsentKey = "AD_PROVIDER_CONSENT";

/// The turn is kept across runs, or a player who sees one ad a day would always see the first.
const std::string& NextInTurn(const std::vector<std::string>& creatives, std::string_view kind) {
  const std::string key = fmt::format("AD_PROVIDER_TURN_{}", kind);
  // With 3 creatives, a stored 2 picks the last and stores 3, which wraps to the first next time.
  // The list must not be empty, or this divides by zero; callers reach here only after `LoadError`
  // has ruled that out. Each kind counts its own turn.
  const size_t turn = static_cast<size_t>(Preferences::GetInt(key)) % creatives.size();
  Preferences::SetInt(key, static_cast<int>(turn + 1));
  return creatives[turn];
}

// Null both when the template can't be made and when its object carries no `T`.
template <class T>
T* OpenScreen(std::string_view name, Object* parent) {
  const Object* object = Instantiate(name, parent);
  return object ? object->Get<T>() : nullptr;
}

}  // namespace

class PackagedAdProvider::Form : public ConsentForm {
 public:
  explicit Form(PackagedAdProvider* provider) : provider_(provider) {}

  void Show(std::function<void(const std::string&)> onDismissed) override {
    auto* screen = OpenScreen<ConsentScreen>(provider_->consentForm, provider_->Owner());
    if (!screen) return onDismissed("the form could not be shown");
    screen->answered.Subscribe(provider_.Get(), [provider = provider_, onDismissed](bool given) {
      // Recorded before the caller hears of it, so `GetConsentStatus` already gives the new answer
      // inside `onDismissed`. A form that could not be shown records nothing.
      provider->RecordConsent(given);
      onDismissed("");
    });
  }

 private:
  Ref<PackagedAdProvider> provider_;
};

class PackagedAdProvider::Screen : public FullScreenAd, public std::enable_shared_from_this<Screen> {
 public:
  Screen(PackagedAdProvider* provider, Kind kind) : provider_(provider), kind_(kind) {}

  void Show() override {
    if (screen_) return;
    // The first attempt uses up the ad even if the provider is disabled or the frame can't be
    // made. A second `Show` while the frame is up is ignored above; once it is gone,
    // `failedToShow` is raised.
    if (!std::exchange(used_, true) && provider_->IsEnabled()) {
      screen_ = OpenScreen<AdScreen>(provider_->fullScreenFrame, provider_->Owner());
    }
    if (!screen_) return failedToShow.Raise();

    const bool rewarded = kind_ == Kind::Rewarded;
    screen_->Play(NextInTurn(rewarded ? provider_->videos : provider_->interstitials, EnumName(kind_)), rewarded);
    // It holds itself, since its owner may let go of it from inside one of these events.
    screen_->closed.Subscribe(provider_.Get(), [self = shared_from_this()](bool rewardIsEarned) {
      if (rewardIsEarned) self->rewardEarned.Raise();
      self->closed.Raise();
    });
    // Raised last, when the creative is playing and the `closed` handler is in place, so a
    // listener may close the screen from here.
    opened.Raise();
  }

 private:
  Ref<PackagedAdProvider> provider_;
  Kind kind_;
  Ref<AdScreen> screen_;
  bool used_ = false;
};

class PackagedAdProvider::Banner : public BannerAd, public std::enable_shared_from_this<Banner> {
 public:
  Banner(PackagedAdProvider* provider, std::string adUnitId) : provider_(provider), adUnitId_(std::move(adUnitId)) {}
  ~Banner() override { Destroy(view_.Get()); }

  void Load() override {
    // The pending call shares ownership, so a banner let go of meanwhile lives until its loading
    // has finished. The delay also lets the caller subscribe to `loaded` and `failedToLoad` after
    // `Load`.
    provider_->Later([self = shared_from_this()] { self->FinishLoading(); });
  }
  void SetVisible(bool visible) override {
    if (view_) view_->SetActive(visible);
  }
  float HeightInPixels() const override {
    // The strip's height is in canvas units: 50 at a scale factor of 2 is 100 pixels. Before a
    // successful load it is 0.
    return view_ ? view_->Child(0)->Get<RectTransform>()->sizeDelta.y * view_->Get<Canvas>()->ScaleFactor() : 0;
  }

 private:
  void FinishLoading() {
    if (provider_->LoadError(adUnitId_, provider_->banners).empty()) {
      view_ = Instantiate(NextInTurn(provider_->banners, "Banner"), provider_->Owner());
    }
    // A banner starts hidden, and its owner must call `SetVisible(true)` after `loaded`. An
    // earlier call has no effect, as there is no view yet.
    SetVisible(false);
    (view_ ? loaded : failedToLoad).Raise();
  }

  Ref<PackagedAdProvider> provider_;
  std::string adUnitId_;
  /// A canvas whose first child is the strip.
  Ref<Object> view_;
};

// Templates are made only when needed, so without this check a misspelt name would go unnoticed
// until its ad was due.
void PackagedAdProvider::OnLoaded(Loader& loader) {
  for (const auto& names : {{consentForm, fullScreenFrame, testScreen}, interstitials, videos, banners}) {
    for (const std::string& name : names) {
      if (!Resources::Store().Contains(name)) loader.Fail(fmt::format("no packaged template \"{}\"", name));
    }
  }
}

void PackagedAdProvider::Later(std::function<void()> call) {
  Jobs::Post([self = Ref<PackagedAdProvider>(this), call = std::move(call)] {
    // A provider destroyed in the meantime drops the call, which is why the callers may capture a
    // bare `this`. The callback of such a request never comes.
    if (self) call();
  });
}

void PackagedAdProvider::UpdateConsentInformation(bool underAgeOfConsent,
                                                  std::function<void(const std::string&)> done) {
  // Age is checked first and outweighs a saved consent, but the saved answer is left as it is for
  // a later call without the flag.
  if (underAgeOfConsent) {
    status_ = ConsentStatus::Refused;
  } else if (Preferences::HasKey(kConsentKey)) {
    status_ = Preferences::GetInt(kConsentKey) == 1 ? ConsentStatus::Given : ConsentStatus::Refused;
  } else {
    status_ = OnlineSettings::Current().server.empty() ? ConsentStatus::NotRequired : ConsentStatus::Required;
  }
  Later([done = std::move(done)] { done(""); });
}

void PackagedAdProvider::LoadConsentForm(Loaded<ConsentForm> done) {
  Later([this, done = std::move(done)] { done(std::make_shared<Form>(this), ""); });
}

void PackagedAdProvider::RecordConsent(bool given) {
  status_ = given ? ConsentStatus::Given : ConsentStatus::Refused;
  // Written in the form `UpdateConsentInformation` reads: 1 comes back as `Given`, 0 as `Refused`.
  // While the key exists, no later update gives `Required`.
  Preferences::SetInt(kConsentKey, given ? 1 : 0);
  Preferences::Save();
}

void PackagedAdProvider::Initialize(const AdPrivacy& privacy, std::function<void()> done) {
  privacy_ = privacy;
  Later(std::move(done));
}

std::string PackagedAdProvider::LoadError(const std::string& adUnitId,
                                          const std::vector<std::string>& creatives) const {
  if (!privacy_ || !IsEnabled()) return "the provider is not running";
  if (adUnitId.empty()) return "no ad unit id";
  return creatives.empty() ? "no creative of this kind" : "";
}

void PackagedAdProvider::LoadFullScreenAd(FullScreenAd::Kind kind, const std::string& adUnitId,
                                          Loaded<FullScreenAd> done) {
  Later([this, kind, adUnitId, done = std::move(done)] {
    // Checked when the answer is due, not when the ad was asked for, so disabling the provider in
    // between makes the load fail.
    const std::string error = LoadError(adUnitId, kind == FullScreenAd::Kind::Rewarded ? videos : interstitials);
    done(error.empty() ? std::make_shared<Screen>(this, kind) : nullptr, error);
  });
}

std::shared_ptr<BannerAd> PackagedAdProvider::CreateBanner(const std::string& adUnitId) {
  return std::make_shared<Banner>(this, adUnitId);
}

void PackagedAdProvider::ShowTestScreen() {
  // Before `Initialize` the defaults are shown, with do-not-sell on and the other flags off.
  const AdPrivacy privacy = privacy_.value_or(AdPrivacy());
  OpenScreen<AdTestScreen>(testScreen, Owner())
      ->report->Format(
          "Running: {}\nConsent: {}\nUser consent flag: {}\nDo-not-sell flag: {}\nAge-restricted flag: {}\n"
          "Creatives: {} interstitials, {} videos, {} banners",
          privacy_ && IsEnabled(), EnumName(status_), privacy.userConsent, privacy.doNotSell, privacy.ageRestricted,
          interstitials.size(), videos.size(), banners.size());
}

}  // namespace kv
