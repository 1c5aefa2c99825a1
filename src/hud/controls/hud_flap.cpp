/*
 * Ties the flap slider to the aircraft's flap positions in both directions. Moving the slider
 * snaps it and calls setFlap; a position changed elsewhere moves the slider in OnUpdate.
 */
#include "hud/controls/hud_flap.h"

#include "aircraft/kv_instruments_manager.h"
#include "hud/hud_manager.h"
#include "hud/hud_support.h"

namespace kv {

void HUDFlap::Describe(Fields& fields) {
  KV_REQUIRED(reverseFont, grauFont, flapSlide, hudManager);
  KV_OPERATIONS(onSliderValueChange);
}

void HUDFlap::setFlapAngles(const std::vector<float>& angles) {
  flapAngles = angles;
  step = angles.size() <= 2 ? 0.5f : 1 / static_cast<float>(angles.size() - 1);
}

void HUDFlap::onSliderValueChange() {
  if (flapAngles.size() >= 2) UpdateBar();
  grauFont->onValueChange(flapSlide->Value());
}

void HUDFlap::UpdateBar() {
  const int before = index;
  // With five angles the step is 0.25, so 0.6 gives 2.525, detent 2, and the slider goes to 0.5.
  // The cap keeps the index within the table.
  index = std::min(static_cast<int>(flapSlide->Value() / step + step / 2), static_cast<int>(flapAngles.size()) - 1);
  // Set without notifying, or the snap would call this handler again.
  flapSlide->SetValueWithoutNotify(step * static_cast<float>(index));
  reverseFont->otherValue = std::abs(flapAngles[index]) / 100;
  reverseFont->onSliderValueChange();
  if (index != before) hudManager->setFlap(index);
}

void HUDFlap::OnUpdate() {
  if (flapAngles.size() < 2) return;
  const int actual = PlayerInstruments().GetFlapPosition();
  if (actual == index || actual >= std::ssize(flapAngles)) return;
  // Set before the slider moves, so UpdateBar sees no change and sends no command back.
  index = actual;
  flapSlide->SetValue(step * static_cast<float>(actual));
}

}  // namespace kv
