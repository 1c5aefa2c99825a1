/*
 * Moves the HUD's sliders, brake and pushback from keys and pads, through the same controls that
 * touch uses. OnUpdate works out whether input counts at all, passes each slider to Drive, then
 * reports brake and pushback only when they change. Last, it sets the brake lamp and the spoiler
 * toggle from the actual state.
 */
#include "hud/controls/hud_device_bindings.h"

#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/kv_aircraft.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "hud/controls/pushback_airplane.h"
#include "hud/hud_manager.h"
#include "hud/hud_support.h"
#include "hud/messages/hud_names_fade.h"

namespace kv {

void HUDDeviceBindings::OnUpdate() {
  const KVAircraft* aircraft = PlayerAircraft();
  if (!aircraft || !aircraft->instrumentsManager) return;
  // A mission that takes the controls away switches the channels off.
  const bool live = Time::Scale() > 0 && aircraft->inputManager->IsEnabled();
  // A lever that is put away, as the reverser is in the air, is out of a key's reach too.
  for (SliderBinding& binding : sliders) Drive(binding, live && binding.slider->Owner()->IsActiveSelf());

  // Losing live input counts as letting go, so a held brake is released when the game pauses.
  const bool braking = live && Input::ButtonHeld("WHEEL_BRAKE");
  if (std::exchange(braking_, braking) != braking) {
    hudManager->onBrakePress(braking);
    hudManager->namesFade->fadeInBrake(braking);
  }
  const bool pushing = live && Input::ButtonHeld("PUSH_BACK");
  if (std::exchange(pushing_, pushing) != pushing) hudManager->pushback->PushBackPressed(pushing);

  brakeLamp->SetActive(hudManager->brakePressed);
  // Set without notifying, so that showing the state doesn't operate the spoilers. The first one
  // stands for all.
  if (!aircraft->spoilers.empty()) spoilerToggle->SetOnWithoutNotify(aircraft->spoilers.front()->isOpen);
}

void HUDDeviceBindings::Drive(SliderBinding& binding, bool live) {
  Slider& slider = *binding.slider;
  if (!binding.lever) {
    const float axis = live ? Input::Axis(binding.action) : 0;
    // Writes zero once when the axis returns to rest, then leaves the slider free for touch.
    if (std::exchange(binding.position, axis) != 0 || axis != 0) slider.SetValue(axis);
    return;
  }
  const float motion = live ? Input::LeverMotion(binding.action) : 0;
  if (motion == 0) return;
  // A different value means that something else moved the slider, so the lever goes on from there.
  // Otherwise the unsnapped position is kept: small steps add up even if the slider, like
  // HUDFlap's, snaps back each time.
  if (slider.Value() != binding.shown) binding.position = slider.Value();
  binding.position = Clamp(binding.position + motion, slider.minValue, slider.maxValue);
  slider.SetValue(binding.position);
  // Read back, because the slider's handler may have changed the value.
  binding.shown = slider.Value();
}

}  // namespace kv
