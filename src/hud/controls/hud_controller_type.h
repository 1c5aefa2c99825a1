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

/// Shows how to steer by tilt or, on a device that can't feel its attitude, with the on-screen controls, and the keys
/// or the pad buttons only where a keyboard or a pad is there.
class HUDSteeringHelp : public Component {
 public:
  Ref<Object> tiltHelp, deviceHelp;
  /// Within `deviceHelp`. Each is optional.
  Ref<Object> bindings;
  Ref<Text> bindingsCaption;
  Ref<Object> touchOnlyHelp;
  /// The choice of the on-screen stick, which a device with nothing else to steer by doesn't offer: it has to use it.
  Ref<Object> stickChoice;

  /// Nothing to steer by but the screen itself.
  static bool TouchOnly();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  /// A pad may be plugged in, or a key pressed, while it is up.
  void OnUpdate() override;

 private:
  void Apply();

  int shown_ = -1;  ///< which devices `Apply` showed help for
};

/// Writes into its label what an action is bound to, on the pad if one is connected and else on the keyboard.
class HUDBindingLabel : public Component {
 public:
  std::string action;

  void Describe(Fields& fields) override { KV_REQUIRED(action); }
  void OnEnable() override;
};

}  // namespace kv
