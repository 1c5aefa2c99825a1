#pragma once

// What dresses the HUD's sliders. A label on a slider is drawn twice, white over black, and each half is filled just so
// far that the label turns dark exactly where the slider's bright fill passes under it.

#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace kv {

/// Returns its slider to zero when it is let go.
class HUDRudder : public Component {
 public:
  Ref<Slider> slider;
  bool returnToZero = false;

  void sliderPress() { returnToZero = false; }
  void sliderRelease() { returnToZero = true; }

  void Describe(Fields& fields) override;
  void OnUpdate() override;
};

/// One digit or glyph of a label.
class ReverseNumberLetter : public Component {
 public:
  Ref<Image> imgBlack, imgWhite;
  /// The slider's values at which its fill reaches the glyph and has passed it.
  float pedalStart = 0;
  float pedalEnd = 1;

  void onValueChange(float value) const;

  void Describe(Fields& fields) override { KV_REQUIRED(imgBlack, imgWhite, pedalStart, pedalEnd); }
};

/// A slider's value in hundredths, as two or three such digits.
class ReverseNumberFont : public Component {
 public:
  std::string text;
  /// The sprites of 0 to 9.
  std::vector<Sprite> numbers;
  Ref<Slider> slider;
  /// Shown instead of the slider's value when it is not negative.
  float otherValue = -1;
  /// Units, tens, hundreds.
  std::vector<Ref<ReverseNumberLetter>> lstLetters;
  bool hasHundred = false;

  void onSliderValueChange();
  const std::string& getText() const { return text; }

  void Describe(Fields& fields) override;
  void OnStart() override { onSliderValueChange(); }

 private:
  bool IsComplete() const;
};

/// The fill and the label of a slider from 0 to 1.
class HUDOneSideSlider : public Component {
 public:
  Ref<Slider> slider;
  Ref<Image> filledImage, imgBlack, imgWhite;
  float pedalStart = 0;
  float pedalEnd = 1;

  void onValueChange() const;

  void Describe(Fields& fields) override;
  void OnStart() override { onValueChange(); }
};

/// The fills and labels of a slider from -1 to 1, which has a dead zone around its middle.
class HUDTwoSideSlider : public Component {
 public:
  Ref<Slider> slider;
  Ref<Image> leftImage, rightImage;
  Ref<Image> leftBlack, leftWhite, rightBlack, rightWhite;
  float pedalStart = 0;
  float pedalEnd = 1;

  void onValueChange() const;

  void Describe(Fields& fields) override;
  void OnStart() override { onValueChange(); }
};

}  // namespace kv
