/*
 * Lets the player choose between tilt and the on-screen stick, calibrate the tilt, and read which
 * controls the present devices offer. HUDControllerType applies the choice to the widgets and the
 * aircraft, and opens the calibration screen. HUDCalibrate closes that screen again, undoing what
 * calibrateClicked did. HUDSteeringHelp polls the devices and, when they change, re-enables the
 * bindings object so that each HUDBindingLabel in it reads its titles anew.
 */
#include "hud/controls/hud_controller_type.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/input/action_map.h"
#include "engine/platform/preferences.h"
#include "engine/ui/widgets.h"
#include "hud/hud_manager.h"
#include "hud/hud_support.h"
#include "hud/messages/fadeout.h"
#include "hud/screens/pause_widgets.h"
#include "menus/menu_audio_manager.h"
#include "session/game_manager.h"

namespace kv {

void HUDControllerType::Describe(Fields& fields) {
  KV_REQUIRED(toggleAccelerometer, toggleJoystick, imgAccelerometer, imgJoystick, buttonCalibrate, textCalibrate);
  KV_REQUIRED(hudManager, calibrateScreen, virtualJoystick);
  KV_OPERATIONS(onClickActivateAccelerometer, calibrateClicked);
}

void HUDControllerType::onClickActivateAccelerometer(bool isAccelerometer) {
  setUsingAccelerometer(isAccelerometer);
  Preferences::SetString("OPTIONS_CONTROLLER", isAccelerometer ? "ACCELEROMETER" : "JOYSTICK");
}

// Keeps the two toggles opposite and doesn't store the choice. Without a player aircraft only the
// widgets change.
void HUDControllerType::setUsingAccelerometer(bool isAccelerometer) {
  toggleAccelerometer->setToggleToSelected(isAccelerometer);
  toggleJoystick->setToggleToSelected(!isAccelerometer);
  imgAccelerometer->SetActive(isAccelerometer);
  imgJoystick->SetActive(!isAccelerometer);
  textCalibrate->text = isAccelerometer ? "CALIBRATE" : "VIRTUAL JOYSTICK";
  // The button stays visible with the stick, but then serves only as a caption.
  buttonCalibrate->interactable = isAccelerometer;
  virtualJoystick->SetActive(!isAccelerometer);
  if (KVAircraft* aircraft = PlayerAircraft()) aircraft->inputManager->useAccelerometer = isAccelerometer;
}

void HUDControllerType::calibrateClicked() {
  hudManager->hudScreen->SetActive(false);
  calibrateScreen->SetActive(true);
  Fadeout::Disable();
}

void HUDCalibrate::Describe(Fields& fields) {
  KV_REQUIRED(hudManager, hudScreen);
  KV_OPERATIONS(onClick);
}

void HUDCalibrate::OnCreate() {
  Image& image = *Get<Image>();
  // A mission has yet to place the aircraft and the camera.
  if (StoredGameMode() == "MISSION") image.color = kBlack;
  // Copied after the blackening, so in a mission onClick puts black back, and otherwise the
  // image's own colour.
  defaultColor = image.color;
}

namespace {

// An empty name doesn't count as a pad, so a list of nothing but empty names means none, as does
// an empty list.
bool HasPad() { return !std::ranges::all_of(Input::PadNames(), &std::string::empty); }
bool HasKeys() { return GameManager::IsPCBuild() || Input::HasKeyboard(); }

}  // namespace

void HUDSteeringHelp::Describe(Fields& fields) {
  KV_REQUIRED(tiltHelp, deviceHelp);
  KV_FIELDS(bindings, bindingsCaption, touchOnlyHelp, stickChoice);
}

bool HUDSteeringHelp::TouchOnly() { return !Input::HasAccelerometer() && !HasPad() && !HasKeys(); }

void HUDSteeringHelp::OnEnable() {
  // No combination of devices gives -1, so the help is rebuilt each time it is shown.
  shown_ = -1;
  Apply();
}

void HUDSteeringHelp::OnUpdate() { Apply(); }

void HUDSteeringHelp::Apply() {
  const bool tilt = Input::HasAccelerometer();
  const bool pad = HasPad();
  const bool keys = HasKeys();
  // One bit for each kind of device: tilt and a pad without keys give 3.
  const int devices = (tilt ? 1 : 0) | (pad ? 2 : 0) | (keys ? 4 : 0);
  // Stops here while the devices stay the same; otherwise the bindings would be switched off and
  // on in every frame.
  if (std::exchange(shown_, devices) == devices) return;
  tiltHelp->SetActive(tilt);
  deviceHelp->SetActive(!tilt);
  // Tilt needn't be tested, since this lies within deviceHelp, which tilt hides.
  if (touchOnlyHelp) touchOnlyHelp->SetActive(!pad && !keys);
  if (stickChoice) stickChoice->SetActive(tilt || pad || keys);
  if (bindingsCaption) bindingsCaption->text = pad ? "OR ON THE PAD" : "OR WITH THE KEYS";
  if (bindings) {
    // Off and on again, so that its labels name the controls of the device that is there now.
    bindings->SetActive(false);
    bindings->SetActive(pad || keys);
  }
}

void HUDCalibrate::OnUpdate() {
  if (Input::KeyPressed(Key::Return) || Input::ButtonPressed("WHEEL_BRAKE")) onClick();
}

void HUDCalibrate::onClick() {
  MenuAudioManager::playClickSound();
  // The tilt that such a device can't feel would leave it nothing to steer by.
  if (HUDSteeringHelp::TouchOnly()) hudManager->controllerType->onClickActivateAccelerometer(false);
  PlayerAircraft()->inputManager->Calibrate();
  hudScreen->SetActive(true);
  hudManager->onResume();
  Owner()->SetActive(false);
  Fadeout::Enable();
  Get<Image>()->color = defaultColor;
}

void HUDBindingLabel::OnEnable() {
  const bool pad = !std::ranges::all_of(Input::PadNames(), &std::string::empty);
  const auto title = [&](ActionSide side) {
    return Input::Actions().BindingTitle(action, side, pad ? ControlDevice::Pad : ControlDevice::Keyboard);
  };
  const std::string first = title(ActionSide::Negative);
  const std::string second = title(ActionSide::Positive);
  // The separator appears only between two titles: "A" and "D" give "A  /  D", while a lone title
  // stands by itself.
  Get<Text>()->text = first + (first.empty() || second.empty() ? "" : "  /  ") + second;
}

}  // namespace kv
