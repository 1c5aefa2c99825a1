#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Only `MENU_REFUEL`, the fuel energy, is ever held; the others tag videos whose reward is something else.
enum class KVCurrencyName { EMPTY, MENU_REFUEL, HOURS, MISSION_REWARDED, REVIVE_AIRPLANE };

/// The player's amounts, kept in the preferences.
class KVWallet : public Component {
 public:
  static constexpr float kFuelCapacity = 5;

  /// After every store, with the amount as stored.
  Event<KVCurrencyName, float> onUpdateCurrency;

  static float GetCurrencyAmount(KVCurrencyName currencyName);
  /// A currency with a cap is held between 0 and it.
  void SetCurrencyAmount(KVCurrencyName currencyName, float amount);
  /// Returns the sum before the cap.
  float AddCurrencyAmount(KVCurrencyName currencyName, float amount);
  /// False, and nothing spent, when the player has too little.
  bool ExpendCurrencyAmount(KVCurrencyName currencyName, float amount);
  /// Fills the tank, once for each build version.
  void FillStartAmounts();
};

}  // namespace kv
