/*
 * Starts an aircraft's parts and then drives them, once a frame and once a physics step.
 * StartCustom() fixes whether this is the player's aircraft, and that decides the path: the
 * player's has input, autopilot, instruments, wheels and fuel updated before the parts that both
 * kinds have, while others update `aiShadow` instead. Physics steps run the engines, wings and
 * rotors. The remaining methods pass on contacts, world shifts, volumes and camera changes.
 */
#include "aircraft/kv_aircraft.h"

#include <algorithm>

#include "aircraft/aero/kv_control_surface.h"
#include "aircraft/aero/kv_flap.h"
#include "aircraft/aero/kv_ground_effect.h"
#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/aero/kv_wing.h"
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/gear/kv_wheel_controller.h"
#include "aircraft/kv_aircraft_collider.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "aircraft/recorder/kv_aircraft_replay_manager.h"
#include "aircraft/systems/kv_auto_pilot.h"
#include "aircraft/systems/kv_cockpit.h"
#include "aircraft/systems/kv_doors.h"
#include "aircraft/systems/kv_helicopter.h"
#include "aircraft/systems/kv_rotor.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/blob_shadow_projector.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace kv {
namespace {

constexpr int kFramesPerRecord = 60;

template <class Part>
void StartEach(const std::vector<Ref<Part>>& parts) {
  for (const Ref<Part>& part : parts) part->StartCustom();
}

}  // namespace

KVAircraft::KVAircraft() = default;

KVAircraft::~KVAircraft() = default;

void KVAircraft::StartCustom(bool player) {
  // Set before the parts start because they read it: a landing gear adds its drag for the player
  // alone. The instruments below also have to exist by then, as the gears report their state to
  // them.
  isPlayer = player;
  damageManager = std::make_unique<KVEngineDamageManager>(this);
  destroyed = false;
  mainCameraTransform = Camera::Main() ? Camera::Main()->Owner() : nullptr;
  instrumentsManager = std::make_unique<KVInstrumentsManager>(this);
  if (isPlayer) {
    StartPlayerParts();
  } else {
    aiShadow.StartCustom();
  }

  inputManager->StartCustom();
  StartEach(controlSurfaces);
  StartEach(aircraftEngines);
  StartEach(landingGears);
  StartEach(flaps);
  StartEach(spoilers);
  StartEach(wings);
  StartEach(lights);
  StartEach(rotors);
  if (soundsManager) soundsManager->StartCustom();

  // Without this the first frame would measure a turn from a stale heading: from 0 to 90 degrees
  // in 0.02 s would read as 4500 degrees a second.
  lastHeading = instrumentsManager->GetHeadingDegrees();
  angularVelocity = 0;
  if (isPlayer && isHelicopter) helicopter->StartCustom();
  OnQualityLevelChanged();
}

void KVAircraft::StartPlayerParts() {
  RollwiseDamping = Clamp01(RollwiseDamping);
  aircraftReplayManager = std::make_unique<KVAircraftReplayManager>(this);
  centerOfGravity->Initialize(aircraftRigidBody);
  if (cockpit) cockpit->StartCustom(this);
  if (doors) doors->StartCustom();
  if (fuelManager) fuelManager->StartCustom(fuelManager->maxCapacity);
  for (const auto& groundEffect : groundEffects) groundEffect->StartCustom(this);
  StartEach(wheels);
  StartEach(colliders);
  autoPilot->StartCustom(this);
}

void KVAircraft::UpdateCustom(float deltaTime, Vec3 worldOffset) {
  // Goes first so that the landing gears and the other parts below work with this frame's input.
  if (isPlayer) {
    UpdatePlayerParts(deltaTime, worldOffset);
  } else {
    aiShadow.UpdateCustom();
  }

  for (const auto& engine : aircraftEngines) engine->UpdateCustom(soundsManager ? soundsManager->engineSoundVolume : 0);
  for (const auto& surface : controlSurfaces) surface->UpdateCustom();
  for (const auto& flap : flaps) flap->UpdateCustom();
  for (const auto& spoiler : spoilers) spoiler->UpdateCustom();
  for (const auto& gear : landingGears) gear->UpdateCustom(deltaTime);
  for (const auto& light : lights) light->UpdateCustom(mainCameraTransform ? mainCameraTransform->Position() : Vec3());
  for (const auto& rotor : rotors) rotor->UpdateCustom();
  if (soundsManager) soundsManager->UpdateCustom(flightUpdateTime, deltaTime);
}

void KVAircraft::UpdatePlayerParts(float deltaTime, Vec3 worldOffset) {
  flightUpdateTime += deltaTime;
  // The count is raised before the test, so counting from 0 the first state is saved on frame 60
  // and the next on frame 120, whatever the frame rate.
  if (++replayFrameSkipCount % kFramesPerRecord == 0) aircraftReplayManager->SaveAircraftState(worldOffset);
  // A wreck takes no more input, but its instruments, doors and wheels still update.
  if (!destroyed) {
    inputManager->UpdateCustom();
    autoPilot->UpdateCustom();
  }
  instrumentsManager->UpdateCustom();
  if (doors) doors->UpdateCustom(deltaTime);

  const float travelDistance = instrumentsManager->GetAirspeedMSSigned() * Time::Delta();
  const float volume = soundsManager ? soundsManager->aircraftSoundVolume : 0;
  for (const auto& wheel : wheels) wheel->UpdateCustom(travelDistance, deltaTime, volume);
  if (fuelManager) fuelManager->UpdateCustom();
  if (cockpit) cockpit->UpdateCustom();
  MeasureHeadingRate(deltaTime);

  if (!IsPressed(KVControllerSurface::LIGHTS_SWITCH)) return;
  // Each light flips its own state, so with two on and one off a press leaves one on.
  for (const auto& light : lights) light->ActivateLights(light->lightType, !light->lightIsOn);
}

/// A paused frame keeps the rate of the one before it.
void KVAircraft::MeasureHeadingRate(float deltaTime) {
  const float heading = instrumentsManager->GetHeadingDegrees();
  // DeltaAngle() takes the short way round: from 359 degrees to 1 is +2, which in 0.02 s gives 100
  // degrees a second.
  if (deltaTime > 0) angularVelocity = DeltaAngle(lastHeading, heading) / deltaTime;
  // Updated on a paused frame too, so a jump made during a pause doesn't show up as a turn
  // afterwards.
  lastHeading = heading;
}

void KVAircraft::FixedUpdateCustom() {
  flightFixedUpdateTime += Time::kFixedStep;
  for (const auto& engine : aircraftEngines) engine->FixedUpdateCustom(flightFixedUpdateTime);
  for (const auto& wing : wings) wing->FixedUpdateCustom(flightFixedUpdateTime);
  for (const auto& rotor : rotors) rotor->FixedUpdateCustom(flightFixedUpdateTime);
  if (isPlayer && isHelicopter) helicopter->FixedUpdateCustom(Time::kFixedStep);
}

void KVAircraft::OnContact(const Contact& contact) {
  if (auto* collider = contact.own->Get<KVAircraftCollider>()) {
    // Only the speed along the normal counts, so sliding along a runway at 70 m/s while sinking at
    // 1 m/s is a hit of 1 m/s in size.
    collider->CollisionHandle(contact.other->Owner(), Dot(contact.normal, contact.relativeVelocity), contact.point);
  }
}

void KVAircraft::OffsetMoved(Vec3 offset) {
  for (const auto& system : particles) {
    if (system) system->MoveWithWorld(offset);
  }
}

float KVAircraft::EngineShare(float engineVolume) const {
  // A volume of 0.8 over four engines is 0.2 each; with no engine the divisor is 1 and not 0.
  return engineVolume / static_cast<float>(std::max<size_t>(aircraftEngines.size(), 1));
}

void KVAircraft::SetVolumes(float generalVolume, float engineVolume) {
  if (!soundsManager) return;
  soundsManager->aircraftSoundVolume = generalVolume;
  soundsManager->engineSoundVolume = EngineShare(engineVolume);
}

void KVAircraft::SetVolumesForced(float generalVolume, float engineVolume) {
  // The stored engine volume is already a share, so the new one is compared as a share too. When
  // nothing changes, the search through the children is skipped.
  if (!soundsManager || (Approximately(soundsManager->aircraftSoundVolume, generalVolume) &&
                         Approximately(soundsManager->engineSoundVolume, EngineShare(engineVolume)))) {
    return;
  }
  // Writes the sources at once with the lower of the two volumes, so a 0 in either mutes them all;
  // SetVolumes() alone only stores the values for later updates.
  for (AudioSource* source : Owner()->GetAllInChildren<AudioSource>())
    source->volume = std::min(generalVolume, engineVolume);
  SetVolumes(generalVolume, engineVolume);
}

void KVAircraft::SetEngineRPMs(float rpm) {
  for (const auto& engine : aircraftEngines) engine->CurrentRPM = rpm;
}

void KVAircraft::ChangeCameraView(bool isCockpit) {
  if (aircraftConfig.COCKPIT_GLASS) aircraftConfig.COCKPIT_GLASS->SetEnabled(false);
  // Static, so one value holds for all aircraft and the last call wins.
  KVAircraftSoundManager::isInsideCockpit = isCockpit;
}

void KVAircraft::OnQualityLevelChanged() {
  // The level itself isn't looked at: the sun gets soft shadows, and the projected and the mesh
  // shadow go off.
  if (Light* sun = Light::Sun()) sun->shadows = LightShadows::Soft;
  if (!shadowTransform) return;
  if (auto* projector = shadowTransform->Get<BlobShadowProjector>()) projector->SetEnabled(false);
  if (auto* renderer = shadowTransform->Get<MeshRenderer>()) renderer->SetEnabled(false);
}

// An aircraft without a tank never runs dry, since infinity passes a test for more than 0.
float KVAircraft::Fuel() const { return fuelManager ? fuelManager->currentCapacity : kInfinity; }

void KVAircraft::Describe(Fields& fields) {
  KV_REQUIRED(aircraftTransform, aircraftRigidBody, inputManager);
  KV_FIELDS(aircraftConfig, groundPosition, groundAngle, weight_ui, weight_RigidBody, airplaneSize, RollwiseDamping,
            maxIndicatedSpeedKnots, airplane_model, cockpit_model, centerOfLOD, centerOfGravity, cockpit, fuelManager,
            autoPilot, doors, helicopter, shadowTransform, airplaneCenter, isHelicopter, aiShadow, explosion,
            aircraftEngines, controlSurfaces, flaps, wings, landingGears, spoilers, wheels, groundEffects, lights,
            colliders, rotors, stationWeights, soundsManager);
}

}  // namespace kv
