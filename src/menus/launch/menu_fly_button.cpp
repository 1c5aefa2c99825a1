/*
 * Both launch buttons take the same path: HasFuelOrOffer checks the balance, then Launch spends
 * one unit, stores the game mode and loads the flight's scene. MenuFlyButton runs whatever
 * buttonPressed holds, which ShowFlyButton fills in, while MenuMissionFlyButton always launches a
 * mission. Choosing a slot stores the aircraft's name in the preferences ahead of the launch.
 */
#include "menus/launch/menu_fly_button.h"

#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/kv_tools.h"
#include "hud/screens/top_bar_menu.h"
#include "menus/launch/fuel_bar_controller.h"
#include "menus/missions/menu_mission_button.h"
#include "services/kv_wallet.h"

namespace kv {
namespace {

/// With an empty tank it offers fuel instead.
bool HasFuelOrOffer(TopBarMenu& bar) {
  if (KVWallet::GetCurrencyAmount(KVCurrencyName::MENU_REFUEL) > 0) return true;
  bar.OnButtonPressed(FuelBarController::instance->PanelBuyFuel);
  return false;
}

void Launch(std::string_view gameMode) {
  // Spends without looking at the balance, so callers must ask HasFuelOrOffer first.
  KVTools::Wallet()->ExpendCurrencyAmount(KVCurrencyName::MENU_REFUEL, 1);
  Preferences::SetString("GAME_MODE", gameMode);
  Preferences::Save();
  KVTools::LoadScene("GameScene");
}

// The name is that of the slot's first child, so the order of children within a slot matters.
void StoreMissionAircraft(const Object* slot) { Preferences::SetString("MISSION_AIRCRAFT", slot->Child(0)->Name()); }

}  // namespace

void MenuFlyButton::Describe(Fields& fields) {
  KV_REQUIRED(flyStyle, lockedStyle, topBarMenu);
  KV_OPERATIONS(OnButtonPressed, SetAircraftMissionButton);
}

void MenuFlyButton::ChangeContext(FlyButtonContext context) {
  flyButtonContext = context;
  // MissionScreen leaves the button as it was; SetAircraftMissionButton shows it once an aircraft
  // is chosen.
  if (context == FlyButtonContext::FreeFlightScreen) ShowFlyButton();
  if (context == FlyButtonContext::HomeScreen) Owner()->SetActive(false);
}

void MenuFlyButton::ShowFlyButton() {
  SetButtonStyle(ButtonStyle::Fly);
  // The context is read at the press, not here, so a later ChangeContext still decides which mode
  // is launched.
  buttonPressed = [this] { OnFlyButtonPressed(); };
}

void MenuFlyButton::SetButtonStyle(ButtonStyle style) {
  flyStyle->SetActive(style == ButtonStyle::Fly);
  lockedStyle->SetActive(style == ButtonStyle::Locked);
  // Any style also shows the button, which undoes the hiding done for HomeScreen.
  Owner()->SetActive(true);
}

void MenuFlyButton::OnButtonPressed() const {
  // Empty until ShowFlyButton has run once; until then a press does nothing.
  if (buttonPressed) buttonPressed();
}

void MenuFlyButton::OnFlyButtonPressed() const {
  if (HasFuelOrOffer(*topBarMenu))
    Launch(flyButtonContext == FlyButtonContext::MissionScreen ? "MISSION" : "FREEFLIGHT");
}

void MenuFlyButton::SetMissionButton(MenuMissionButton* missionButton) { currentMissionButton = missionButton; }

void MenuFlyButton::SetAircraftMissionButton(Object* missionAircraftButton) {
  currentMissionAircraftButton = missionAircraftButton;
  StoreMissionAircraft(missionAircraftButton);
  ShowFlyButton();
}

void MenuMissionFlyButton::Describe(Fields& fields) {
  KV_REQUIRED(estilos, flyText, topBar);
  KV_FIELDS(flyBackground);
  KV_OPERATIONS(OnItemSelected, OnButtonPressed);
}

void MenuMissionFlyButton::OnItemSelected(Object* button) {
  buttonIndex = button->SiblingIndex();
  StoreMissionAircraft(button);
  // With no looks the body never runs, so front() isn't called on an empty list.
  for (Object* look : estilos) look->SetActive(look == estilos.front().Get());
  // A slot may be chosen before this button has started.
  if (!background) background = Get<Image>();
  background->sprite = flyBackground;
}

void MenuMissionFlyButton::OnButtonPressed() const {
  if (HasFuelOrOffer(*topBar)) Fly();
}

void MenuMissionFlyButton::Fly() {
  LogInfo("Starting mission...");
  Launch("MISSION");
}

void MenuMissionFlyButton::SetInteractable(bool value) const {
  Get<Button>()->interactable = value;
  flyText->text = value ? "Fly" : "Locked";
}

}  // namespace kv
