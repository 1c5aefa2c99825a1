/*
 * Shows each gear leg's state on its own lamp, as a settled colour or as a blink that the update
 * runs while the leg travels. StartCustom must come before the first changeGearState, which
 * ignores every index while the lists are empty.
 */
#include "hud/instruments/hud_gear_state.h"

#include "engine/ui/image.h"

namespace kv {
namespace {

constexpr Color kLowered{0, 0.98039216f, 0.7254902f, 1};
constexpr Color kFixed{0.5f, 0.5f, 0.5f, 1};
constexpr Color kStowed{0.5019608f, 0.5019608f, 0.5019608f, 1};
/// A blink's count goes up in twos to twice this, and the lamp is out in the middle.
constexpr int kHalfBlink = 100;

}  // namespace

void HUDGearState::StartCustom() {
  animating.assign(gearStates.size(), false);
  ctdFade.assign(gearStates.size(), 0);
}

void HUDGearState::changeGearState(int index, KVLandingGear::KVLandingGearState gearState) {
  using enum KVLandingGear::KVLandingGearState;
  if (index < 0 || index >= std::ssize(animating)) return;
  Image& lamp = *gearStates[index];
  lamp.Owner()->SetActive(true);
  animating[index] = gearState == OPENING || gearState == CLOSING;
  ctdFade[index] = 0;
  // The settled colours have full alpha, which undoes whatever the blink left.
  if (!animating[index]) lamp.color = gearState == OPEN ? kLowered : gearState == FIXED ? kFixed : kStowed;
}

void HUDGearState::OnUpdate() {
  for (size_t index = 0; index < animating.size(); ++index) {
    if (!animating[index]) continue;
    int& count = ctdFade[index];
    count += 2;
    // Counts of 2, 50 and 98 give an alpha of 0.98, 0.5 and 0.02, and 100 keeps the 0.02.
    if (count != kHalfBlink)
      gearStates[index]->color.a = Clamp01(static_cast<float>(std::abs(count - kHalfBlink)) / kHalfBlink);
    if (count > 2 * kHalfBlink) count = 0;
  }
}

}  // namespace kv
