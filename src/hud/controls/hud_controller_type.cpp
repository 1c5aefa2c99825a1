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

void HUDControllerType::setUsingAccelerometer(bool isAccelerometer) {
  toggleAccelerometer->setToggleToSelected(isAccelerometer);
  toggleJoystick->setToggleToSelected(!isAccelerometer);
  imgAccelerometer->SetActive(isAccelerometer);
  imgJoystick->SetActive(!isAccelerometer);
  textCalibrate->text = isAccelerometer ? "CALIBRATE" : "VIRTUAL JOYSTICK";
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
  defaultColor = image.color;
}

void HUDSteeringHelp::OnEnable() {
  tiltHelp->SetActive(Input::HasAccelerometer());
  deviceHelp->SetActive(!Input::HasAccelerometer());
}

void HUDCalibrate::OnUpdate() {
  if (Input::KeyPressed(Key::Return) || Input::ButtonPressed("WHEEL_BRAKE")) onClick();
}

void HUDCalibrate::onClick() {
  MenuAudioManager::playClickSound();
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
  Get<Text>()->text = first + (first.empty() || second.empty() ? "" : "  /  ") + second;
}

}  // namespace kv
