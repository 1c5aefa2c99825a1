/*
 * Moves one leg up or down over time and keeps its animation, colliders, drag and reported state
 * in step. OpenCloseGear() only sets up a travel; Travel() then advances it each frame, and the
 * colliders, the drag and the final state change when it ends. A leg with a travel time of 0 is
 * refused a travel, which also keeps Travel() from dividing by 0.
 */
#include "aircraft/gear/kv_landing_gear.h"

#include "aircraft/gear/kv_wheel_controller.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "engine/effects/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"

namespace kv {
namespace {

using enum KVLandingGear::KVLandingGearState;

constexpr float kLongAfterTheEnd = 1e6f;  // s

}  // namespace

// "wheel_main_left" with the word "gear" gives "gear_left"; a name without the prefix comes back
// whole.
std::string GearParameterName(const Object& object, std::string_view word) {
  constexpr std::string_view kPrefix = "wheel_main";
  std::string name = object.Name();
  const size_t place = name.find(kPrefix);
  return place == std::string::npos ? name : name.replace(place, kPrefix.size(), word);
}

void KVLandingGear::StartCustom() {
  animationGear = GearParameterName(*Owner(), "gear");
  if (IsDownAndLocked()) AddDrag(true);
}

void KVLandingGear::OpenCloseGear(bool close, bool immediate) {
  // Of several snaps within one frame, as a mission's restart makes them, the last one holds.
  const bool replacesSnap = immediate && closeState && elapsedTime == kLongAfterTheEnd;
  if ((animating && !replacesSnap) || aircraft->instrumentsManager->isOnGround || IsFixed()) return;
  animating = true;
  closeState = close;
  SetLandingGearState(close ? CLOSING : OPENING);
  totalTimeToanimating = close ? retractionTime : extensionTime;
  // A snap makes no sound and ends in the next Travel() that has time to add: 1e6 s is far past
  // the total, and 0 drops below 0 at once.
  if (immediate) {
    elapsedTime = close ? kLongAfterTheEnd : 0;
    return;
  }
  // Opening counts down from the full time, so 2 s into an 8 s extension the position is 6 / 8 =
  // 0.75.
  elapsedTime = close ? 0 : extensionTime;
  if (!aircraft->soundsManager) return;
  if (close) {
    aircraft->soundsManager->PlayGearUpSound(0);
  } else {
    aircraft->soundsManager->PlayGearDownSound(0);
  }
}

void KVLandingGear::UpdateCustom(float deltaTime) {
  if (animating) Travel(deltaTime);
  if (!aircraft->IsPressed(KVControllerSurface::LANDING_GEAR)) return;
  OpenCloseGear(!closeState, false);
  SetLandingGearState(landingGearState);
}

void KVLandingGear::Travel(float deltaTime) {
  elapsedTime += closeState ? deltaTime : -deltaTime;
  normalizedAnimationPosition = elapsedTime / totalTimeToanimating;
  if (myAnimation) myAnimation->SetFloat(animationGear, normalizedAnimationPosition);
  if (elapsedTime >= 0 && elapsedTime <= totalTimeToanimating) return;

  if (aircraft->isPlayer) {
    myWheelCollider->SetEnabled(!closeState);
    mySphereCollider->SetEnabled(!closeState);
    myWheelCollider->motorTorque = KVWheelController::kWakingTorque;
  }
  AddDrag(!closeState);
  SetLandingGearState(closeState ? CLOSED : OPEN);
  animating = false;
}

void KVLandingGear::SetLandingGearState(KVLandingGearState newState) {
  landingGearState = IsFixed() ? FIXED : newState;
  aircraft->instrumentsManager->LandingGearStateChanged(landingGearState, landingGearIndex);
}

bool KVLandingGear::IsDownAndLocked() {
  const bool down = !animating && !closeState;
  // A leg still travelling counts as not down, and its state is written as CLOSED until Travel()
  // sets the final one.
  SetLandingGearState(down ? OPEN : CLOSED);
  return down;
}

void KVLandingGear::AddDrag(bool add) {
  // `addedDrag` makes repeated calls harmless: the body gains a leg's drag once and loses the same
  // amount once.
  if (!aircraft->isPlayer || add == addedDrag) return;
  aircraft->aircraftRigidBody->drag += add ? drag : -drag;
  addedDrag = add;
}

void KVLandingGear::Describe(Fields& fields) {
  KV_REQUIRED(aircraft);
  KV_FIELDS(myWheelCollider, mySphereCollider, myAnimation, extensionTime, retractionTime, closeState, drag,
            landingGearIndex);
}

}  // namespace kv
