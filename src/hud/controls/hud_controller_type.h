#pragma once

#include "engine/scene/component.h"

namespace kv {

class Button;
class HUDManager;
class HUDPauseToggleButton;
class Text;

/// The choice between steering by tilt and by the on-screen stick.
class HUDControllerType : public Component {
 public:
  Ref<HUDPauseToggleButton> toggleAccelerometer, toggleJoystick;
  Ref<Object> imgAccelerometer, imgJoystick;
  Ref<Button> buttonCalibrate;
  Ref<Text> textCalibrate;
  Ref<HUDManager> hudManager;
  Ref<Object> calibrateScreen;
  Ref<Object> virtualJoystick;

  /// Applies the choice and stores it.
  void onClickActivateAccelerometer(bool isAccelerometer);
  void calibrateClicked();

  void Describe(Fields& fields) override;

 private:
  void setUsingAccelerometer(bool isAccelerometer);
};

/// The screen on which the player takes the device's attitude as neutral.
class HUDCalibrate : public Component {
 public:
  Ref<HUDManager> hudManager;
  Ref<Object> hudScreen;

  void onClick();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  /// Return, the space bar or a pad's brake button confirm too.
  void OnUpdate() override;

 private:
  Color defaultColor;
};

/// Shows how to steer by tilt or, on a device that can't feel its attitude, by keys or pad.
class HUDSteeringHelp : public Component {
 public:
  Ref<Object> tiltHelp, deviceHelp;

  void Describe(Fields& fields) override { KV_REQUIRED(tiltHelp, deviceHelp); }
  void OnEnable() override;
};

/// Writes into its label what an action is bound to, on the pad if one is connected and else on the keyboard.
class HUDBindingLabel : public Component {
 public:
  std::string action;

  void Describe(Fields& fields) override { KV_REQUIRED(action); }
  void OnEnable() override;
};

}  // namespace kv
