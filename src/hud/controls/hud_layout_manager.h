#pragma once

#include "engine/ui/rect_transform.h"

namespace kv {

/// Hides the controls of equipment that the aircraft lacks, and closes the gaps.
class HUDLayoutManager : public Component {
 public:
  Ref<RectTransform> buttonGear, buttonSpoiler, buttonBrake, buttonCamera, buttonPushback;
  Ref<RectTransform> drawerLight, drawerAutomaticPilot, sliderFlap, sliderTrim;
  Ref<Object> ReverseSlider;
  bool hasGear = true;
  bool hasSpoiler = true;
  bool hasAutomaticPilot = true;
  bool hasFlap = true;

  void layoutReorganize();

  void Describe(Fields& fields) override;
};

}  // namespace kv
