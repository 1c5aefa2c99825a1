/*
 * Switches an aircraft between flying and wrecked, and keeps the log that a revive reads. A wreck
 * empties the tank, stops the engines and disables the wheels; a revive undoes these and then sets
 * pose, speed and throttle. The two must alternate, because the fuel saved by one is restored by
 * the other and the crash log is read in pairs.
 */
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/gear/kv_wheel_controller.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "aircraft/recorder/kv_aircraft_replay_manager.h"
#include "engine/physics/wheel_collider.h"

namespace kv {
namespace {

using enum KVControllerSurface;

constexpr float kRewindSeconds = 10;
/// About how long the recorder takes to notice that a revived aircraft is somewhere else.
constexpr float kSampleSeconds = 1;
constexpr float kReviveSpeed = 56;      // m/s
constexpr float kWakingTorque = 1e-7f;  // N m

/// The time that a revive goes back to. Where the recording shows only an earlier wreck, it is that of the revive
/// before.
float RewoundTime(const std::vector<KVReplayData>& crashLog) {
  // The log must end with the wreck being undone, so wrecks sit at even indices and revives at odd
  // ones.
  size_t crash = crashLog.size() - 1;
  for (; crash >= 2; crash -= 2) {
    const float time = crashLog[crash].time - kRewindSeconds;
    // The moment is usable if it precedes the earlier wreck or follows its revive by over a
    // second. With wrecks at 100 and 112 s and a revive at 105 s, 102 s falls within the first
    // wreck, so the search steps back and yields 90 s.
    if (time < crashLog[crash - 2].time || time > crashLog[crash - 1].time + kSampleSeconds) break;
  }
  return crashLog[crash].time - kRewindSeconds;
}

Vec3 ExplosionPoint(const KVAircraft& aircraft) {
  const Object* place = aircraft.centerOfLOD;
  if (aircraft.isPlayer) {
    place = aircraft.centerOfGravity->myTransform;
  } else if (aircraft.isHelicopter && !aircraft.aircraftEngines.empty()) {
    place = aircraft.aircraftEngines.front()->engineTransform;
  }
  return (place ? place : aircraft.Owner())->Position();
}

}  // namespace

void KVAircraft::CrashAirplane(Vec3 worldOffset, bool destroy, bool IsMission) {
  // A repeated wreck must stop here, or it would overwrite the saved fuel with the emptied tank's
  // 0.
  if (destroy == destroyed) return;
  destroyed = destroy;
  if (destroy) {
    Wreck();
  } else {
    Revive(worldOffset, IsMission);
  }
  // The log entry comes last because the revive expects the wreck to be the newest one.
  AnnounceDestroyed();
}

void KVAircraft::Wreck() {
  // The wings no longer judge a wreck's stall, so nothing else would end the warning.
  instrumentsManager->isStalling = false;
  if (soundsManager) {
    soundsManager->PlayStallWarning(false);
    soundsManager->PlayCrashSound();
  }
  explosion.Play(ExplosionPoint(*this), false);
  if (fuelManager) fuelBeforeExplosion = std::exchange(fuelManager->currentCapacity, 0.0f);
  for (const auto& engine : aircraftEngines) engine->SetEngineOff(true);
  for (const auto& wheel : wheels) wheel->myWheelCollider->SetEnabled(false);
}

void KVAircraft::Revive(Vec3 worldOffset, bool inMission) {
  explosion.Stop(StopBehaviour::StopEmittingAndClear);
  if (fuelManager) fuelManager->currentCapacity = fuelBeforeExplosion;
  for (const auto& engine : aircraftEngines) engine->SetEngineOn(true);
  for (const auto& wheel : wheels) {
    wheel->myWheelCollider->SetEnabled(true);
    wheel->myWheelCollider->motorTorque = kWakingTorque;
  }
  for (const auto& gear : landingGears) {
    const bool stowed = gear->landingGearState == KVLandingGear::KVLandingGearState::CLOSED;
    // This follows the loop over the wheels, which would otherwise leave a stowed gear's collider
    // enabled.
    if (stowed && gear->myWheelCollider) gear->myWheelCollider->SetEnabled(false);
  }
  // Centred sticks survive one poll, after which the devices take over again.
  for (const KVControllerSurface stick : {ELEVATOR, AILERON, RUDDER}) inputManager->SetInput(stick, 0, true);

  if (!inMission) ReturnToRecordedPose(worldOffset);
  // The pose is set first because the new velocity follows the levelled nose.
  aircraftRigidBody->SetVelocity(inMission ? Vec3() : aircraftTransform->Forward() * kReviveSpeed);
  aircraftRigidBody->SetAngularVelocity({});
  inputManager->SetInput(THROTTLE, inMission ? 0 : 1, true);
  if (aircraftEngines.empty()) return;
  SetEngineRPMs(inMission ? aircraftEngines.front()->IdleRPM : aircraftEngines.front()->MaxRPM);
}

/// An aircraft without a recorder is levelled where it lies.
void KVAircraft::ReturnToRecordedPose(Vec3 worldOffset) {
  Quat rotation = aircraftTransform->Rotation();
  if (aircraftReplayManager) {
    // A wreck 4 s into the flight gives -6 s, which is held at 0.
    const float time = Clamp(RewoundTime(aircraftReplayManager->crashData), 0, flightUpdateTime);
    aircraftTransform->SetLocalPosition(aircraftReplayManager->GetPositionAtTime(time, worldOffset));
    rotation = aircraftReplayManager->GetRotationAtTime(time);
  }
  // Only the heading is kept; pitch and roll become 0.
  aircraftTransform->SetAngles({0, EulerAngles(Normalized(rotation)).y, 0});
}

void KVAircraft::AnnounceDestroyed() {
  const bool wrecked = destroyed;
  instrumentsManager->AircraftDestroyed(wrecked);
  if (aircraftReplayManager) aircraftReplayManager->crashData.push_back({flightUpdateTime, {wrecked ? 1 : 0}});
}

}  // namespace kv
