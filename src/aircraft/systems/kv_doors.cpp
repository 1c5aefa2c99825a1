/*
 * Runs the doors as a timed travel: OpenCloseDoor picks the direction and loads the clock,
 * UpdateCustom moves the clock and passes its share of the travel to the animator through Show.
 * The cockpit reads normalizedAnimationPosition to move its lever.
 */
#include "aircraft/systems/kv_doors.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_input_manager.h"
#include "aircraft/kv_instruments_manager.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "engine/effects/animator.h"

namespace kv {

void KVDoors::Describe(Fields& fields) {
  KV_FIELDS(aircraft, myAnimation, isDoorOpening, animationDoors, extensionTime, retractionTime);
  KV_OPERATIONS(OpenCloseDoor);
}

void KVDoors::UpdateCustom(float deltaTime) {
  if (animating) {
    elapsedTime += isDoorOpening ? deltaTime : -deltaTime;
    normalizedAnimationPosition = elapsedTime / totalTimeToanimating;
    Show(normalizedAnimationPosition);
    // Both ends count as under way, because an opening starts at exactly 0 and a closing at
    // exactly the total; a step of 0 s must not end either.
    animating = elapsedTime >= 0 && elapsedTime <= totalTimeToanimating;
  }
  if (aircraft->IsPressed(KVControllerSurface::DOORS_SWITCH)) OpenCloseDoor();
}

void KVDoors::OpenCloseDoor() {
  if (animating || !aircraft->instrumentsManager->isOnGround) return;
  isDoorOpening = !isDoorOpening;
  animating = true;
  if (isDoorOpening) {
    elapsedTime = 0;
    totalTimeToanimating = extensionTime;
    if (aircraft->soundsManager) aircraft->soundsManager->PlayDoorOpenSound(0);
  } else {
    // Closing runs the clock backwards from its full time: with 2 s, a step of 0.5 s leaves 1.5 /
    // 2 = 0.75.
    elapsedTime = totalTimeToanimating = retractionTime;
    if (aircraft->soundsManager) aircraft->soundsManager->PlayDoorCloseSound(0);
  }
}

void KVDoors::SetDoorState(bool isOpen) { Show(isOpen ? 1 : 0); }

void KVDoors::Show(float position) {
  if (myAnimation) myAnimation->SetFloat(animationDoors, position);
}

}  // namespace kv
