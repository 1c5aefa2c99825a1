#pragma once

#include "hud/controls/hud_sliders.h"

namespace kv {

class HUDManager;

/// Snaps the flap slider to the aircraft's detents and shows the angle.
class HUDFlap : public Component {
 public:
  Ref<ReverseNumberFont> reverseFont;
  /// The degree sign.
  Ref<ReverseNumberLetter> grauFont;
  Ref<Slider> flapSlide;
  Ref<HUDManager> hudManager;
  std::vector<float> flapAngles;  ///< degrees
  int index = 0;
  /// The slider's distance between detents.
  float step = 1;

  void setFlapAngles(const std::vector<float>& angles);
  void onSliderValueChange();

  void Describe(Fields& fields) override;
  void OnStart() override { onSliderValueChange(); }
  /// Follows flaps that a key, a pad or a mission moved.
  void OnUpdate() override;

 private:
  void UpdateBar();
};

}  // namespace kv
