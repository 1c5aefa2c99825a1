/*
 * Stores the aircraft's pose as seven curves over the flight's time and reads it back at any
 * moment by evaluating them. Positions are saved without the world offset and get the current one
 * on reading, so samples from before and after a shift of the scene fit together.
 */
#include "aircraft/recorder/kv_aircraft_replay_manager.h"

#include "aircraft/kv_aircraft.h"

namespace kv {

KVAircraftReplayManager::KVAircraftReplayManager(KVAircraft* owner) : aircraft(owner) {
  constexpr size_t kSamplesInAnHour = 3600;
  for (Curve* curve : {&positionX, &positionY, &positionZ, &rotationX, &rotationY, &rotationZ, &rotationW}) {
    curve->Reserve(kSamplesInAnHour);
  }
}

void KVAircraftReplayManager::SaveAircraftState(Vec3 worldOffset) {
  const float time = aircraft->flightUpdateTime;
  const Vec3 position = aircraft->aircraftTransform->Position() - worldOffset;
  Quat rotation = aircraft->aircraftTransform->Rotation();
  // A rotation has two quaternions, and a blend of opposite ones points anywhere.
  const Quat last = GetRotationAtTime(time);
  // With w at 1 and then -1, both mean no turn, yet halfway between them the blend is 0. This has
  // to come before the samples are appended, while the curves still end at the previous one.
  if (last.x * rotation.x + last.y * rotation.y + last.z * rotation.z + last.w * rotation.w < 0) rotation = -rotation;
  positionX.Append({time, position.x});
  positionY.Append({time, position.y});
  positionZ.Append({time, position.z});
  rotationX.Append({time, rotation.x});
  rotationY.Append({time, rotation.y});
  rotationZ.Append({time, rotation.z});
  rotationW.Append({time, rotation.w});
}

Vec3 KVAircraftReplayManager::GetPositionAtTime(float time, Vec3 worldOffset) const {
  // The present position is already in the scene, so no offset is added.
  if (positionX.IsEmpty()) return aircraft->aircraftTransform->Position();
  return Vec3(positionX.Evaluate(time), positionY.Evaluate(time), positionZ.Evaluate(time)) + worldOffset;
}

Quat KVAircraftReplayManager::GetRotationAtTime(float time) const {
  if (rotationW.IsEmpty()) return aircraft->aircraftTransform->Rotation();
  return {rotationW.Evaluate(time), rotationX.Evaluate(time), rotationY.Evaluate(time), rotationZ.Evaluate(time)};
}

}  // namespace kv
