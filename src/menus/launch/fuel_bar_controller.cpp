/*
 * Draws the wallet's MENU_REFUEL balance as a bar and offers a rewarded video that refills it. The
 * bar redraws whenever the wallet reports a change of that currency. The offer screen doesn't add
 * the fuel itself: it names the currency and amount to the ads service, then waits for the
 * completion event to update the menu.
 */
#include "menus/launch/fuel_bar_controller.h"

#include "engine/ui/image.h"
#include "framework/kv_tools.h"
#include "hud/screens/top_bar_menu.h"
#include "services/kv_ads.h"

namespace kv {

void FuelBarController::Describe(Fields& fields) {
  KV_REQUIRED(MyImg);
  KV_FIELDS(PanelBuyFuel);
  KV_OPERATIONS(OnOpenMenu);
}

void FuelBarController::OnEnable() {
  if (IsInGame) OnOpenMenu();
}

void FuelBarController::OnStart() {
  // The launch buttons reach PanelBuyFuel through this, so the bar must have started before one is
  // pressed with an empty tank.
  instance = this;
  KVTools::Wallet()->onUpdateCurrency.Subscribe(this, [this](KVCurrencyName currency, float /*amount*/) {
    if (currency == KVCurrencyName::MENU_REFUEL) OnOpenMenu();
  });
  OnOpenMenu();
}

void FuelBarController::OnOpenMenu() const {
  MyImg->fillAmount = KVWallet::GetCurrencyAmount(KVCurrencyName::MENU_REFUEL) / KVWallet::kFuelCapacity;
}

void FuelOfferScreen::Describe(Fields& fields) {
  KV_REQUIRED(NoVideoAvailable);
  KV_FIELDS(topBarMenu, topbarButton);
  KV_OPERATIONS(WatchVideo);
}

void FuelOfferScreen::OnStart() {
  KVTools::Ads()->OnRewardedCompleted.Subscribe(this, &FuelOfferScreen::OnRewardedCompleted);
}

void FuelOfferScreen::WatchVideo() const {
  // Asked once, so that the notice shows exactly when no video is started.
  const bool available = KVTools::Ads()->RewardedAvailable();
  NoVideoAvailable->SetActive(!available);
  if (available) KVTools::Ads()->ShowFullAd(KVCurrencyName::MENU_REFUEL, KVWallet::kFuelCapacity);
}

void FuelOfferScreen::OnRewardedCompleted(KVCurrencyName currency, float /*amount*/) {
  if (currency != KVCurrencyName::MENU_REFUEL) return;
  // A missing topBarMenu is logged but doesn't prevent the click below.
  if (!topBarMenu) {
    LogError("FuelOfferScreen:OnRewardedCompleted:topBarMenu == null");
  } else if (Owner()->IsActiveSelf()) {
    topBarMenu->OnButtonPressed(Owner());
  }
  if (!topbarButton) {
    LogError("FuelOfferScreen:OnRewardedCompleted:topbarButton == null");
    return;
  }
  topbarButton->onClick();
}

}  // namespace kv
