/*
 * Keeps the look of the HUD's sliders in step with their values. The value-change handlers read
 * the slider, set the fill of its bright image where there is one, and pass the value to Invert,
 * which splits a label between its white and black halves. The rudder works the other way round:
 * it drives its slider back to the centre, frame by frame.
 */
#include "hud/controls/hud_sliders.h"

#include <algorithm>

namespace kv {
namespace {

constexpr float kReturnStep = 0.05f;
constexpr float kDeadZone = 0.1f;
/// Keeps 0.29 from reading as 28 hundredths, and a value of 0.05 from counting as less.
constexpr float kRoundingSlack = 1e-5f;

// The two fills always add up to 1. With a glyph from 0.4 to 0.6, a value of 0.45 fills black to
// 0.25 and white to 0.75.
void Invert(Image& white, Image& black, float pedalStart, float pedalEnd, float value) {
  black.fillAmount = InverseLerp(pedalStart, pedalEnd, value);
  white.fillAmount = 1 - black.fillAmount;
}

}  // namespace

void HUDRudder::Describe(Fields& fields) {
  KV_REQUIRED(slider);
  KV_OPERATIONS(sliderPress, sliderRelease);
}

void HUDRudder::OnUpdate() {
  if (!returnToZero) return;
  // Steps once a frame, whatever the frame's length. From 0.12 the slider goes to 0.07; the next
  // step would leave 0.02, less than a step, so it is set to 0 and the return ends.
  const float value = slider->Value() - Sign(slider->Value()) * kReturnStep;
  returnToZero = std::abs(value) >= kReturnStep - kRoundingSlack && slider->Value() != 0;
  slider->SetValue(returnToZero ? value : 0);
}

void ReverseNumberLetter::onValueChange(float value) const {
  Invert(*imgWhite, *imgBlack, pedalStart, pedalEnd, value);
}

void ReverseNumberFont::Describe(Fields& fields) {
  KV_REQUIRED(slider);
  KV_FIELDS(numbers, lstLetters, hasHundred);
  KV_OPERATIONS(onSliderValueChange);
}

bool ReverseNumberFont::IsComplete() const {
  const char* fault = nullptr;
  // The list sizes are tested first, so that element 0 exists when its image is looked at.
  if (lstLetters.size() < (hasHundred ? 3U : 2U)) {
    fault = "lstLetters == null ";
  } else if (numbers.size() < 10) {
    fault = "numbers == null";
  } else if (!lstLetters[0]->imgWhite) {
    fault = "lstLetters[0].imgWhite == null";
  }
  if (fault) LogError("{}", fault);
  return !fault;
}

void ReverseNumberFont::onSliderValueChange() {
  if (!IsComplete()) return;
  const int hundredths = static_cast<int>(((otherValue >= 0 ? otherValue : slider->Value()) + kRoundingSlack) * 100);
  // Anything outside 0 to 99 shows zeros in the lower two places. A full slider gives 100, so with
  // hasHundred the digits are 0, 0 and 1, and the text is "100".
  const int belowHundred = hundredths >= 0 && hundredths < 100 ? hundredths : 0;
  const std::array<int, 3> digits{belowHundred % 10, belowHundred / 10,
                                  hasHundred ? std::clamp(hundredths / 100, 0, 9) : 0};
  for (size_t place = 0; place < std::min(lstLetters.size(), digits.size()); ++place) {
    const ReverseNumberLetter& letter = *lstLetters[place];
    // The fill follows the slider even when otherValue supplies the digits, because the bright bar
    // behind them is still the slider's.
    letter.onValueChange(slider->Value());
    for (Image* half : {letter.imgWhite, letter.imgBlack}) {
      half->sprite = numbers[digits[place]];
      // A zero in the hundreds is hidden, while units and tens stay, so 7 hundredths reads 07.
      half->SetEnabled(place < 2 || digits[place] > 0);
    }
  }
  text = std::to_string(digits[2] * 100 + belowHundred);
}

void HUDOneSideSlider::Describe(Fields& fields) {
  KV_REQUIRED(slider, filledImage, imgBlack, imgWhite, pedalStart, pedalEnd);
  KV_OPERATIONS(onValueChange);
}

void HUDOneSideSlider::onValueChange() const {
  filledImage->fillAmount = std::max(slider->Value(), 0.0f);
  Invert(*imgWhite, *imgBlack, pedalStart, pedalEnd, slider->Value());
}

void HUDTwoSideSlider::Describe(Fields& fields) {
  KV_REQUIRED(slider, leftImage, rightImage, leftBlack, leftWhite, rightBlack, rightWhite, pedalStart, pedalEnd);
  KV_OPERATIONS(onValueChange);
}

void HUDTwoSideSlider::onValueChange() const {
  // Snaps to the centre without notifying the slider's listeners, since this handler may be one of
  // them. A value of 0.08 becomes 0, and 0.1 stays.
  if (std::abs(slider->Value()) < kDeadZone) slider->SetValueWithoutNotify(0);
  leftImage->fillAmount = std::max(-slider->Value(), 0.0f);
  rightImage->fillAmount = std::max(slider->Value(), 0.0f);
  // Both sides share one glyph range, measured outwards from the centre: at -0.6 the left side is
  // inverted for 0.6 and the right for 0.
  Invert(*leftWhite, *leftBlack, pedalStart, pedalEnd, leftImage->fillAmount);
  Invert(*rightWhite, *rightBlack, pedalStart, pedalEnd, rightImage->fillAmount);
}

}  // namespace kv
