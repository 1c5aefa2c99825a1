#pragma once

#include "engine/scene/component.h"

namespace kv {

class HUDManager;
class Slider;
class Toggle;

/// Lets keys and pads move the on-screen controls. The HUD overwrites those channels every frame, so this is how other
/// devices fly, and the player sees what they do.
class HUDDeviceBindings : public Component {
 public:
  /// An action and the slider it moves. A lever stays where it is left; any other axis returns to zero.
  struct SliderBinding {
    std::string action;
    Ref<Slider> slider;
    bool lever = false;
    /// Where the device has the control, which the slider's dead zone may hide, and what the slider then showed.
    float position = 0;
    float shown = 0;

    void Describe(Fields& fields) {
      KV_REQUIRED(action, slider);
      KV_FIELDS(lever);
    }
  };

  Ref<HUDManager> hudManager;
  std::vector<SliderBinding> sliders;
  /// Lit while the brake is on.
  Ref<Object> brakeLamp;
  /// Follows spoilers that a key moved.
  Ref<Toggle> spoilerToggle;

  void Describe(Fields& fields) override { KV_REQUIRED(hudManager, sliders, brakeLamp, spoilerToggle); }
  void OnUpdate() override;

 private:
  static void Drive(SliderBinding& binding, bool live);

  bool braking_ = false;
  bool pushing_ = false;
};

}  // namespace kv
