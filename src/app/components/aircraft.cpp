/*
 * Registers the component types of the aircraft, from airframe and aerodynamics to engines,
 * systems and presentation, so that content may name them. A type needs both a declaration,
 * through one of the includes, and an entry in a list below; if the entry is left out the code
 * still compiles, but this function no longer registers the type.
 */
#include "aircraft/aero/kv_control_surface.h"
#include "aircraft/aero/kv_flap.h"
#include "aircraft/aero/kv_ground_effect.h"
#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/aero/kv_wing.h"
#include "aircraft/engines/jet_engine_manager.h"
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/gear/kv_wheel_controller.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_aircraft_collider.h"
#include "aircraft/kv_input_print_controls.h"
#include "aircraft/presentation/kv_aircraft_camera.h"
#include "aircraft/presentation/kv_particles_controller.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "aircraft/presentation/sound/kv_engine_sound_manager.h"
#include "aircraft/systems/kv_auto_pilot.h"
#include "aircraft/systems/kv_cockpit.h"
#include "aircraft/systems/kv_doors.h"
#include "aircraft/systems/kv_helicopter.h"
#include "aircraft/systems/kv_rotor.h"
#include "app/components/components.h"

namespace kv {

void RegisterAircraftComponents() {
  // KVInputManager has no include of its own here; it arrives through another header, so trimming
  // the includes can break this line.
  RegisterComponents<KVAircraft, KVAircraftCollider, KVCenterOfGravity, KVInputManager, KVInputPrintControls>();
  RegisterComponents<KVWing, KVMirrorWing, KVAerofoil, KVPropWash, KVGroundEffect, KVControlSurface, KVFlap,
                     KVSpoiler>();
  RegisterComponents<KVEngine, JetEngineManager, KVFuelManager, KVLandingGear, KVWheelController>();
  RegisterComponents<KVAutoPilot, KVHelicopter, KVRotor, KVDoors, KVCockpit>();
  RegisterComponents<KVAircraftCamera, KVAircraftLight, KVParticlesController, KVAircraftSoundManager,
                     KVEngineSoundManager>();
}

}  // namespace kv
