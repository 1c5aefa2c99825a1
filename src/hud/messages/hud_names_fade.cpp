/*
 * Fades four labels by counting frames: a trigger sets a label's counter to 0, and each update
 * then moves its opacity one step and its counter by one, until the counter rests at `max`.
 */
#include "hud/messages/hud_names_fade.h"

#include "engine/ui/text.h"

namespace kv {

void HUDNamesFade::Describe(Fields& fields) {
  KV_REQUIRED(lblGear, lblSpoiler, lblBrake, lblCamera);
  KV_FIELDS(max);
  KV_OPERATIONS(fadeInGear, fadeInSpoiler, fadeInBrake);
}

void HUDNamesFade::Initialize() {
  for (Text* label : {lblGear, lblSpoiler, lblBrake, lblCamera}) label->color.a = 0;
  ctdGear = ctdSpoiler = ctdBrake = ctdCamera = max;
}

void HUDNamesFade::fadeInGear(std::string_view text) {
  lblGear->text = text;
  ctdGear = 0;
}

void HUDNamesFade::fadeInBrake(bool pressed) {
  brakePressed = pressed;
  ctdBrake = 0;
}

void HUDNamesFade::fadeInCamera(std::string_view cameraName) {
  lblCamera->text = cameraName;
  ctdCamera = 0;
}

void HUDNamesFade::OnUpdate() {
  // Held at the start of the fade, the label climbs to full opacity and stays there; its countdown
  // runs from the release.
  if (brakePressed) ctdBrake = 0;
  Advance(*lblGear, ctdGear);
  Advance(*lblSpoiler, ctdSpoiler);
  Advance(*lblBrake, ctdBrake);
  Advance(*lblCamera, ctdCamera);
}

void HUDNamesFade::Advance(Text& label, int& counter) const {
  if (counter >= max) return;
  const int maxOneThird = std::max(max / 3, 1);
  const float colorStep = 1 / static_cast<float>(maxOneThird);
  // With `max` at 200 a third is 66: frames 0 to 65 add 1/66 each, 66 to 132 hold at full, and 133
  // to 199 take 1/66 away.
  const float change = counter < maxOneThird ? colorStep : counter > 2 * maxOneThird ? -colorStep : 1;
  label.color.a = Clamp01(label.color.a + change);
  ++counter;
}

}  // namespace kv
