/*
 * Passes a step's wish to finish, keep running or fail on to Mission::Instance, which must
 * therefore be set.
 */
#include "missions/module.h"

#include "aircraft/kv_aircraft.h"
#include "missions/mission.h"
#include "missions/mission_support.h"
#include "session/game_manager.h"

namespace kv {

KVAircraft& Module::Aircraft() { return *GameManager::instance->aircraft; }

void Module::Complete() { Mission::Instance->OnModuleComplete(false, false); }

void Module::CompleteAndKeepRunning() { Mission::Instance->OnModuleComplete(true, false); }

void Module::Persist() {
  Mission::Instance->AddPersistent(this);
  CompleteAndKeepRunning();
}

void Module::Fail() { Mission::Instance->OnMissionFailed(false); }

float Module::DistanceToAircraft() const {
  return Distance(GameManager::AircraftTransform->Position(), Owner()->Position());
}

Vec3 DropToGround(const Vec3& point) {
  constexpr float kRayStart = 100;
  constexpr float kRayLength = 1000;
  // Starting above the point also finds ground that the point lies beneath: a point at height 50
  // is searched from 150 down to -850.
  return GroundBelow(point + kUp * kRayStart, kRayLength).value_or(point);
}

}  // namespace kv
