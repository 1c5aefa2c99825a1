#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Whether the player has to be asked about tracking, and what they said.
enum class ConsentStatus { Unknown, NotRequired, Required, Given, Refused };

/// The player's choice, as the provider and the partner networks behind it are told of it.
struct AdPrivacy {
  bool sameAppKey = false;  ///< Requests may be linked to one another.
  bool userConsent = false;
  bool doNotSell = true;
  bool ageRestricted = false;
  std::map<std::string, bool> partnerMetadata;
};

/// A loaded consent form.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  /// The error is empty when the player saw the form.
  virtual void Show(std::function<void(const std::string& error)> onDismissed) = 0;
};

/// A loaded interstitial or rewarded video, good for one showing.
class FullScreenAd {
 public:
  enum class Kind { Interstitial, Rewarded };

  virtual ~FullScreenAd() = default;
  virtual void Show() = 0;

  Event<> opened;
  /// Before `closed`, and only for a video that was watched to its end.
  Event<> rewardEarned;
  Event<> closed;
  Event<> failedToShow;
};

/// A strip across the top of the screen. It goes with its last owner.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual float HeightInPixels() const = 0;

  Event<> loaded;
  Event<> failedToLoad;
};

/// A source of ads. Every callback and event comes on the main loop, and none after the provider is destroyed.
class AdProvider : public Component {
 public:
  /// Gives what was asked for, or else what went wrong.
  template <class T>
  using Loaded = std::function<void(std::shared_ptr<T> result, const std::string& error)>;

  virtual void UpdateConsentInformation(bool underAgeOfConsent, std::function<void(const std::string& error)> done) = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  virtual void LoadConsentForm(Loaded<ConsentForm> done) = 0;

  virtual void Initialize(const AdPrivacy& privacy, std::function<void()> done) = 0;
  virtual void LoadFullScreenAd(FullScreenAd::Kind kind, const std::string& adUnitId, Loaded<FullScreenAd> done) = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId) = 0;
  /// A developers' screen that tells how the provider stands.
  virtual void ShowTestScreen() = 0;
};

}  // namespace kv
