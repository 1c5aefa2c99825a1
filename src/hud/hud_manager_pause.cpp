// The HUD controller's pause screen, and what opens it by itself.

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/ui/widgets.h"
#include "framework/kv_tools.h"
#include "hud/controls/hud_controller_type.h"
#include "hud/hud_manager.h"
#include "hud/instruments/hud_readouts.h"
#include "hud/screens/hud_change_mobile_pc.h"
#include "hud/screens/pause_widgets.h"
#include "menus/menu_audio_manager.h"
#include "services/kv_ads.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr std::string_view kFailuresPath = "Bkg/SCREEN PAUSE/Background/SimulationPaused/Failures";
// The idle times are in game seconds, since CheckForPlayerAFK adds up the scaled delta: at 2X, 300
// of them pass in 150 real seconds.
constexpr float kIdleCheckSeconds = 5;
constexpr float kIdleSpeedKMH = 15;
constexpr float kIdlePauseSeconds = 300;
/// Pads announce themselves during the first moments; that is no change.
constexpr float kPadSettleSeconds = 3;

}  // namespace

void HUDManager::FailureButton::SetInteractable(bool interactable) const {
  button->interactable = interactable;
  if (selectBkg) selectBkg->color = interactable ? button->normalColor : button->disabledColor;
}

const HUDManager::FailureButton* HUDManager::FailureButtonRefs::Of(DamageType type) const {
  switch (type) {
    case DamageType::Fire: return &engineFire;
    case DamageType::Damage: return &engineDamage;
    case DamageType::OilLeak: return &oilLeak;
    case DamageType::PistonFailure: return &pistonFailure;
    default: return nullptr;
  }
}

// Fills the failure slots by object name. Buttons with other names are passed over, and if the
// path is not found the references stay as they were.
void HUDManager::ResetFailureBtnRefs() {
  const Object* failures = Owner()->Find(kFailuresPath);
  if (!failures) return;
  const std::pair<std::string_view, FailureButton*> slots[] = {{"Oil Leak", &failureButtons.oilLeak},
                                                               {"Piston Failure", &failureButtons.pistonFailure},
                                                               {"Engine Fire", &failureButtons.engineFire},
                                                               {"Engine Damage", &failureButtons.engineDamage}};
  for (Button* button : failures->GetAllInChildren<Button>(Search::All)) {
    const Object* background = button->Owner()->Find("BkgSelecao");
    for (const auto& [name, slot] : slots) {
      if (name != button->Owner()->Name()) continue;
      *slot = {button, background ? background->Get<Image>() : nullptr, button->Owner()->Find("BkgSelecaoOn")};
    }
  }
}

void HUDManager::SetFailureButtonInteractable(DamageType damageType, bool interactable) {
  if (const FailureButton* failure = failureButtons.Of(damageType)) failure->SetInteractable(interactable);
}

// Does not touch the button's mark. OnEngineDamaged sets that from the state it is told, so the
// screen follows the engines rather than the click.
void HUDManager::SwitchFailure(DamageType type) {
  MenuAudioManager::playClickSound();
  aircraft_->damageManager->Switch(type);
}

// The engine index is ignored: one mark serves all engines, and the latest report for a failure
// type decides whether it is lit.
void HUDManager::OnEngineDamaged(DamageType type, int /*engineIndex*/, bool on) {
  const FailureButton* failure = failureButtons.Of(type);
  if (failure && failure->selectOn) failure->selectOn->SetActive(on);
}

// Changes only the HUD's own state and closes the map both ways. The callers stop and restart the
// clock through PauseGame.
void HUDManager::ShowPauseScreen(bool show) {
  isPaused = show;
  screenPause->SetActive(show);
  topbarMenu->SetActive(show);
  HideMinimap();
}

void HUDManager::onPausePress() {
  MenuAudioManager::playClickSound();
  KVTools::Ads()->HideBanner();
  ShowPauseScreen(true);
  if (auto* hours = screenPause->GetInChildren<HUDShowFlightHours>(Search::All)) {
    hours->updateFlightHours(flightHoursTotalBeforePlay, GameManager::CachedFlightHours());
  }
  KVTools::PauseGame(true, true);
}

void HUDManager::onResume() {
  MenuAudioManager::playClickSound();
  KVTools::Ads()->ShowBanner();
  // Idle time from before the pause is forgotten: a player who paused after 290 idle seconds gets
  // the full 300 again.
  TimerIfAFK = 0;
  ShowPauseScreen(false);
  KVTools::PauseGame(false, true);
  // Must follow the unpausing, so that the speed picked on the pause screen is the one that stays
  // in force.
  Time::SetScale(SavedTimeScaleToResumeGame);
  if (auto* layout = Get<HUDChangeMobilePC>()) layout->showHeader();
}

void HUDManager::ChangeSimulationSpeed(Slider* slider) {
  simulationSpeedText->Format("{}X", slider->Value());
  // Only stored here, because the game is paused while the slider is used; onResume applies it.
  SavedTimeScaleToResumeGame = slider->Value();
}

bool HUDManager::HasFlightEnded() const { return animatingEndMission || screenEndMission->IsActiveSelf(); }

// Samples the airspeed every 5 s and lets the idle time run between samples. An aircraft standing
// still from the start is noticed at about 5 s and paused about 300 s later; one sample at 15 km/h
// or more starts the count again.
void HUDManager::CheckForPlayerAFK() {
  TimeToCheckAfk += Time::Delta();
  if (TimeToCheckAfk > kIdleCheckSeconds) {
    if (isPaused) return;
    IsAFK = aircraft_->instrumentsManager->GetAirspeedKMH() < kIdleSpeedKMH;
    if (!IsAFK) TimerIfAFK = 0;
    TimeToCheckAfk = 0;
  }
  if (!IsAFK) return;
  TimerIfAFK += Time::Delta();
  if (TimerIfAFK <= kIdlePauseSeconds || isPaused || HasFlightEnded()) return;
  onPausePress();
  TimerIfAFK = 0;
}

// Reports a changed number of pads, or a slot whose name has become empty. A slot going from empty
// to a named pad is remembered but not reported. Needs a call every frame, as it also adds up the
// settling time.
bool HUDManager::ControllersChanged() {
  timeToCheckJoystick += Time::Delta();
  const std::span<const std::string> names = Input::PadNames();
  if (std::ranges::equal(names, oldNames)) return false;
  bool changed = names.size() != oldNames.size();
  for (size_t index = 0; names.size() == oldNames.size() && index < names.size(); ++index) {
    // A disconnected pad leaves an empty name behind.
    if (names[index] != oldNames[index]) changed = names[index].size() <= 1;
  }
  // Stored even during the settling time, so pads that announce themselves early are not reported
  // as a change afterwards.
  oldNames.assign(names.begin(), names.end());
  return changed && timeToCheckJoystick > kPadSettleSeconds;
}

void HUDManager::CheckEscPressed() {
  // Asked before any early return, so the pad list and its clock stay current even when the answer
  // is not used.
  const bool controllerChanged = ControllersChanged();
  const bool asked = Input::KeyPressed(Key::Escape) || Input::ButtonPressed("PAUSE");
  if ((!controllerChanged && !asked) || HasFlightEnded()) return;
  // Resuming behind the calibrate screen would fly the aircraft blind, and so would resuming behind an ad.
  if (controllerType->calibrateScreen->IsActiveSelf()) {
    // The pause key goes to the calibrate screen instead of the pause screen; a pad change alone
    // leaves it open.
    if (asked) controllerType->calibrateScreen->Get<HUDCalibrate>()->onClick();
    return;
  }
  // A scale of zero without the HUD's own pause means that something else has stopped the game.
  if (!isPaused && Time::Scale() == 0) return;

  if (isPaused) {
    onResume();
  } else if (auto* layout = Get<HUDChangeMobilePC>()) {
    layout->pauseGame();
  } else {
    onPausePress();
  }
  if (controllerChanged) joystickChangedPainel->enablePopUp();
}

}  // namespace kv
