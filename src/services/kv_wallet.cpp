/*
 * Keeps each currency as a number in the preferences, under a key made from its enumerator. Adding
 * and spending both go through `SetCurrencyAmount`, which caps, saves and announces the new
 * amount.
 */
#include "services/kv_wallet.h"

#include "engine/platform/preferences.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"

namespace kv {
namespace {

// Renaming an enumerator changes its key, and the amount stored under the old one is no longer
// found.
std::string KeyOf(KVCurrencyName currency) { return fmt::format("INAPP_CURRENCY_{}", EnumName(currency)); }

}  // namespace

float KVWallet::GetCurrencyAmount(KVCurrencyName currencyName) { return Preferences::GetFloat(KeyOf(currencyName), 0); }

void KVWallet::SetCurrencyAmount(KVCurrencyName currencyName, float amount) {
  if (currencyName == KVCurrencyName::MENU_REFUEL) amount = Clamp(amount, 0, kFuelCapacity);
  Preferences::SetFloat(KeyOf(currencyName), amount);
  Preferences::Save();
  // Read back, so that subscribers get the capped amount.
  onUpdateCurrency.Raise(currencyName, GetCurrencyAmount(currencyName));
}

float KVWallet::AddCurrencyAmount(KVCurrencyName currencyName, float amount) {
  const float present = GetCurrencyAmount(currencyName);
  if (amount < 0) {
    LogError(
        "AddCurrencyAmount não pode receber valor negativo: {} utilize ExpendCurrencyAmount para gastar uma currency",
        amount);
    return present;
  }
  SetCurrencyAmount(currencyName, present + amount);
  // Adding 3 to 4 units of fuel stores 5 but returns 7.
  return present + amount;
}

bool KVWallet::ExpendCurrencyAmount(KVCurrencyName currencyName, float amount) {
  if (amount < 0) LogError("[KVTools] Amount negativo: {}", amount);
  const float present = GetCurrencyAmount(currencyName);
  // Spending exactly what is there is allowed and leaves 0.
  if (amount < 0 || amount > present) return false;
  SetCurrencyAmount(currencyName, present - amount);
  return true;
}

void KVWallet::FillStartAmounts() {
  const std::string granted = "INAPP_CONSUMABLE_STARTED" + KVTools::Instance()->buildConfig->GameConfig.BUILD_VERSION;
  if (Preferences::HasKey(granted)) return;
  // The save inside `SetCurrencyAmount` writes this mark too.
  Preferences::SetInt(granted, 1);
  AddCurrencyAmount(KVCurrencyName::MENU_REFUEL, kFuelCapacity);
}

}  // namespace kv
