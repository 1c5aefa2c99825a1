// The HUD controller's gear buttons.

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/ui/button.h"
#include "hud/controls/hud_layout_manager.h"
#include "hud/hud_manager.h"
#include "hud/instruments/hud_gear_state.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/messages/hud_names_fade.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

using GearState = KVLandingGear::KVLandingGearState;

constexpr float kLockedMessageSeconds = 3;

int CountIn(const std::vector<Ref<KVLandingGear>>& legs, GearState state) {
  return static_cast<int>(
      std::ranges::count_if(legs, [state](const KVLandingGear* leg) { return leg->landingGearState == state; }));
}

// Hides the button as well as disabling it. Called with opposite values for the two gear buttons,
// it leaves just one of them on screen.
void Offer(Button& button, bool offered) {
  button.interactable = offered;
  button.Owner()->SetActive(offered);
}

}  // namespace

void HUDManager::StartGearOnUI() {
  lstGears = aircraft_->instrumentsManager->GetLandingGears();
  // The exchange is reached only when there are legs, so an aircraft without gear does not use up
  // the one start of the lamps.
  if (!lstGears.empty() && !std::exchange(InitializedGear, true)) hudGearState->StartCustom();
  // Counted before the button update below, which relies on it to know how many legs will never
  // move.
  fixedGearCount = CountIn(lstGears, GearState::FIXED);
  checkGearStatesToUpdateButton();
  // True when at least one leg can retract: 3 legs with 1 fixed give true, while 3 fixed legs or
  // no legs give false.
  layoutManager->hasGear = fixedGearCount < std::ssize(lstGears);
}

void HUDManager::checkGearState(GearState gearState, int /*gearIndex*/) {
  // A key or a pad moves the gear without going through the buttons.
  if (gearState == GearState::CLOSING || gearState == GearState::OPENING) {
    gearFloorToInsidePlane = gearState == GearState::CLOSING;
    // One moving leg locks both buttons; they are offered again when the last leg arrives.
    buttonGearUp->interactable = buttonGearDown->interactable = false;
  }
  checkGearStatesToUpdateButton();
}

void HUDManager::checkGearStatesToUpdateButton() {
  for (int index = 0; index < std::ssize(lstGears); ++index) {
    hudGearState->changeGearState(index, lstGears[index]->landingGearState);
  }
  // Fixed legs count as arrived in either direction. With 3 legs, 1 of them fixed, and the gear
  // going up, 2 must be CLOSED before the down button is offered.
  const int arrived = CountIn(lstGears, gearFloorToInsidePlane ? GearState::CLOSED : GearState::OPEN);
  if (arrived + fixedGearCount < std::ssize(lstGears)) return;
  Offer(*buttonGearUp, !gearFloorToInsidePlane);
  Offer(*buttonGearDown, gearFloorToInsidePlane);
  stateGearButton = GearButtonState::IDLE;
}

void HUDManager::onGearUpPress() {
  MenuAudioManager::playClickSound();
  // Refused before any state changes, so the button stays usable for another try after takeoff.
  if (aircraft_->instrumentsManager->IsOnGround()) {
    chatBox->showBox("Gear locked. Take off first.", kLockedMessageSeconds, HUDChatBox::ChatBoxPrefix::None);
    namesFade->fadeInGear("LOCKED");
    return;
  }
  aircraft_->instrumentsManager->SetGearState(false);
  buttonGearUp->interactable = false;
  gearFloorToInsidePlane = true;
  stateGearButton = GearButtonState::PRESSED_UP;
  namesFade->fadeInGear("GEAR UP");
}

// Unlike gear up, this has no ground check. Clearing gearFloorToInsidePlane makes
// checkGearStatesToUpdateButton wait for OPEN legs.
void HUDManager::onGearDownPress() {
  aircraft_->instrumentsManager->SetGearState(true);
  buttonGearDown->interactable = false;
  gearFloorToInsidePlane = false;
  stateGearButton = GearButtonState::PRESSED_DOWN;
  namesFade->fadeInGear("GEAR DOWN");
  MenuAudioManager::playClickSound();
}

}  // namespace kv
