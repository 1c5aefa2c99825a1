/*
 * Hides the control of equipment the aircraft lacks and moves its neighbours up into the gap. The
 * flags must be set before layoutReorganize, which should run once, since each run shifts the
 * controls from wherever they now stand.
 */
#include "hud/controls/hud_layout_manager.h"

#include "aircraft/kv_instruments_manager.h"
#include "hud/hud_support.h"

namespace kv {
namespace {

/// Each takes the place of the next, and the last is hidden.
void CloseUp(std::initializer_list<RectTransform*> controls) {
  RectTransform* previous = nullptr;
  for (RectTransform* control : controls) {
    if (previous) previous->anchoredPosition = control->anchoredPosition;
    previous = control;
  }
  previous->Owner()->SetActive(false);
}

}  // namespace

void HUDLayoutManager::Describe(Fields& fields) {
  KV_REQUIRED(buttonGear, buttonSpoiler, buttonBrake, buttonCamera, buttonPushback);
  KV_REQUIRED(drawerLight, drawerAutomaticPilot, sliderFlap, sliderTrim, ReverseSlider);
  KV_FIELDS(hasAutomaticPilot);
}

void HUDLayoutManager::layoutReorganize() {
  // Gear comes before spoiler. From slots 5 to 1, a missing gear leaves pushback, camera, brake
  // and spoiler in 4, 3, 2, 1, and a missing spoiler then leaves 3, 2, 1. The other order would
  // put camera and brake both in slot 2.
  if (!hasGear) CloseUp({buttonPushback, buttonCamera, buttonBrake, buttonSpoiler, buttonGear});
  if (!hasSpoiler) CloseUp({buttonPushback, buttonCamera, buttonBrake, buttonSpoiler});
  if (!hasAutomaticPilot) CloseUp({drawerLight, drawerAutomaticPilot});
  if (!hasFlap) CloseUp({sliderTrim, sliderFlap});
  const auto& engines = PlayerInstruments().GetEngines();
  if (!engines.empty() && !engines.front()->reverserAvailable) ReverseSlider->SetActive(false);
}

}  // namespace kv
