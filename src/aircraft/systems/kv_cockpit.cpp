/*
 * Reads the pilot's inputs and the positions of the moving parts and writes them into the
 * cockpit's animator as named parameters. StartCustom has to run first: it stores the aircraft
 * that the other methods use and picks the systems to mirror. Data flows one way, from the input
 * manager, flap, gear, spoiler and doors to the animator; no lever here drives a system.
 */
#include "aircraft/systems/kv_cockpit.h"

#include "aircraft/aero/kv_flap.h"
#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/gear/kv_landing_gear.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_input_manager.h"
#include "aircraft/systems/kv_doors.h"
#include "engine/effects/animator.h"
#include "engine/render/mesh_renderer.h"

namespace kv {

void KVCockpit::Describe(Fields& fields) {
  KV_FIELDS(myAnimation, flap, gear, spoiler, aircraft, doors);
  KV_OPERATIONS(RenderCubeMap);
}

void KVCockpit::StartCustom(KVAircraft* owner) {
  aircraft = owner;
  if (!owner->flaps.empty()) flap = owner->flaps.front();
  if (!owner->landingGears.empty()) gear = owner->landingGears.front();
  if (!owner->spoilers.empty()) spoiler = owner->spoilers.front();
  if (owner->doors) doors = owner->doors;
  myAnimation = Get<Animator>();
}

void KVCockpit::UpdateCustom() {
  if (!myAnimation) return;
  using Channel = KVControllerSurface;
  KVInputManager& input = *aircraft->inputManager;
  Animator& levers = *myAnimation;

  // Stick inputs are centred on 0 but the parameters on 0.5, so an input of -1 gives 0, 0 gives
  // 0.5 and 1 gives 1. Throttle and reverser go in unscaled.
  levers.SetFloat("joystick_aileron", input.GetInput(Channel::AILERON) * 0.5f + 0.5f);
  levers.SetFloat("joystick_elevator", input.GetInput(Channel::ELEVATOR) * 0.5f + 0.5f);
  levers.SetFloat("lever_throttle", input.GetInput(Channel::THROTTLE));
  levers.SetFloat("lever_reverse", input.GetInput(Channel::REVERSER));
  levers.SetFloat("engine_reverse", input.GetInput(Channel::REVERSER));
  if (gear) levers.SetFloat("lever_gear", gear->closeState ? 0 : 1);
  if (flap) {
    // Both parameters take the same position, so they can't drift apart.
    levers.SetFloat("lever_flaps", flap->normalizedAnimationPosition);
    levers.SetFloat("flaps", flap->normalizedAnimationPosition);
  }
  if (doors) {
    levers.SetFloat("lever_doors", doors->normalizedAnimationPosition);
    levers.SetFloat("doors", doors->normalizedAnimationPosition);
  }
  if (spoiler) levers.SetFloat("lever_spoiler", spoiler->normalizedAnimationPosition);
}

void KVCockpit::RenderCubeMap() {
  if (MeshRenderer* glass = aircraft->aircraftConfig.COCKPIT_GLASS) glass->SetEnabled(false);
}

}  // namespace kv
