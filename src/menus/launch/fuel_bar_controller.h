#pragma once

#include "engine/scene/component.h"
#include "services/kv_wallet.h"

namespace kv {

class Image;
class TopBarMenu;
class TopBarMenuButton;

/// Shows how many launches are left.
class FuelBarController : public Component {
 public:
  static inline Ref<FuelBarController> instance;
  /// A flight is running.
  static inline bool IsInGame = false;

  Ref<Image> MyImg;
  Ref<Object> PanelBuyFuel;

  void OnOpenMenu() const;
  /// The game sends no notifications.
  static void SendFuelNotification() {}

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnStart() override;
};

/// The panel that offers a full tank for a video.
class FuelOfferScreen : public Component {
 public:
  Ref<TopBarMenu> topBarMenu;
  /// Clicked after a refill.
  Ref<TopBarMenuButton> topbarButton;
  Ref<Object> NoVideoAvailable;

  void WatchVideo() const;

  void Describe(Fields& fields) override;
  void OnEnable() override { NoVideoAvailable->SetActive(false); }
  void OnStart() override;

 private:
  void OnRewardedCompleted(KVCurrencyName currency, float amount);
};

}  // namespace kv
