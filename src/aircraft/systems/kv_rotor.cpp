/*
 * Models a rotor's speed and shows it: the physics step moves CurrentRPM towards a target set by
 * the engine state and the throttle, and UpdateCustom spins the object and drives the blade blur
 * by it. A switch press goes the other way, noted in UpdateCustom and carried out by the next
 * physics step.
 */
#include "aircraft/systems/kv_rotor.h"

#include "aircraft/engines/blade_blur.h"
#include "aircraft/kv_aircraft.h"

namespace kv {

using enum KVRotor::RotorStateEnum;

void KVRotor::StartCustom() {
  hasPropellerBlur = HasMaterial(propellerBlurRenderer);
  hasPropellerFixed = HasMaterial(propellerFixedRenderer);
}

void KVRotor::FixedUpdateCustom(float /*totalFixedTime*/) {
  // Clears the flag as it reads it, so several steps in a frame toggle only once.
  if (std::exchange(switchPressed_, false)) SwitchEngine();
  if (engineState == OFF) DesiredRPM = 0;
  // Half throttle with the default speeds asks for 280 + 0.5 * 2520 = 1540.
  if (engineState == RUNNING) DesiredRPM = Lerp(IdleRPM, MaxRPM, aircraft->Channel(KVControllerSurface::THROTTLE));
  CurrentRPM = Lerp(CurrentRPM, DesiredRPM, Time::kFixedStep);
  // A wreck's tank is empty only until the revive, which restarts the engines but not the rotors.
  if (engineState == RUNNING && aircraft->Fuel() <= 0 && !aircraft->destroyed) SetEngineOff();
}

void KVRotor::UpdateCustom() {
  if (aircraft->IsPressed(KVControllerSurface::SWITCH_ENGINES)) switchPressed_ = true;
  ShowBlur(hasPropellerBlur ? propellerBlurRenderer.Get() : nullptr,
           hasPropellerFixed ? propellerFixedRenderer.Get() : nullptr, CurrentRPM / MaxRPM);
  if (rotorTransform) Spin(*rotorTransform, CurrentRPM);
}

void KVRotor::SwitchEngine() {
  if (aircraft->destroyed || engineState == UNKNOWN) return;
  engineState = engineState == RUNNING ? OFF : RUNNING;
}

void KVRotor::Describe(Fields& fields) {
  KV_REQUIRED(aircraft);
  KV_FIELDS(IdleRPM, MaxRPM, CurrentRPM, propellerFixedRenderer, propellerBlurRenderer, rotorTransform, engineState,
            engineIndex);
}

}  // namespace kv
