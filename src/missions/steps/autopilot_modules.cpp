/*
 * Switches the autopilot's height, heading and speed holds on and off and sets which rotations the
 * rigid body may make. A start step either locks the attitude at once and completes, or lets the
 * mission move on while its OnUpdate waits for the nose to come level. The stop step ends such
 * waiting steps before it sets its own constraints.
 */
#include "missions/steps/autopilot_modules.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/systems/kv_auto_pilot.h"
#include "engine/scene/scene.h"
#include "missions/mission.h"
#include "session/game_manager.h"
#include "world/streaming/city_info.h"

namespace kv {
namespace {

constexpr float kLockablePitch = 10;  ///< degrees nose down
constexpr float kEndingHeight = 3000;
constexpr float kEndingPitch = -2;

float TopSpeedKmh(const KVAircraft& aircraft) { return aircraft.maxIndicatedSpeedKnots * KVConversions::KnotsToKMH; }

}  // namespace

void AutopilotStartModule::Initialize() {
  Module::Initialize();
  KVAircraft& aircraft = Aircraft();
  switch (behavior) {
    case AutopilotBehavior::KeepCurrentState:
      HoldHeightAtTopSpeed();
      // Positive pitch is nose down, so only a dive of 10 degrees or more waits for OnUpdate; a
      // climb at -15 is locked at once.
      if (aircraft.Owner()->Angles().x >= kLockablePitch) break;
      aircraft.aircraftRigidBody->constraints = LockRigidbody;
      return Complete();
    case AutopilotBehavior::Custom:
      aircraft.autoPilot->SetDesiredHeight(true, altitude);
      aircraft.autoPilot->SetHeadingControl(true, heading);
      aircraft.autoPilot->SetSpeedControl(true, speed);
      break;
    case AutopilotBehavior::EndingCinematic: CruiseOverTheCity(); return Complete();
  }
  // With no constraint to apply there is nothing to wait for, so the step need not go on running.
  LockRigidbody == BodyConstraints::kNone ? Complete() : CompleteAndKeepRunning();
}

void AutopilotStartModule::HoldHeightAtTopSpeed() {
  KVAircraft& aircraft = Aircraft();
  aircraft.autoPilot->SetDesiredHeight(true, aircraft.Owner()->Position().y);
  aircraft.autoPilot->SetSpeedControl(true, TopSpeedKmh(aircraft));
}

void AutopilotStartModule::CruiseOverTheCity() {
  KVAircraft& aircraft = Aircraft();
  Object& pose = *aircraft.Owner();
  const CityInfo* city = Scene::Find<CityInfo>();
  GameManager::WarpAircraft((city ? city->cityBounds.Center() : Vec3()) + kUp * kEndingHeight);
  pose.SetAngles({kEndingPitch, pose.Angles().y, 0});
  // The attitude is set first because the velocity follows the new Forward(). The division turns
  // km/h into m/s: 360 km/h becomes 100 m/s.
  aircraft.aircraftRigidBody->SetVelocity(pose.Forward() * TopSpeedKmh(aircraft) / KVConversions::MetersPerSecondToKMH);
  // Comes after the warp, since it holds whatever height the aircraft has now.
  HoldHeightAtTopSpeed();
  aircraft.aircraftRigidBody->constraints = BodyConstraints::kFreezeRotationX | BodyConstraints::kFreezeRotationZ;
}

void AutopilotStartModule::OnUpdate() {
  if (!initialized) return;
  Object& pose = *Aircraft().Owner();
  const Vec3 angles = pose.Angles();
  // The change of sign catches a nose that swings through level between two frames, say from 4 to
  // -3 degrees, without ever being within 1 degree.
  if (std::abs(angles.x) < 1 || (sign != 0 && sign != Sign(angles.x))) {
    pose.SetAngles({0, angles.y, angles.z});
    Aircraft().aircraftRigidBody->constraints = LockRigidbody;
    Stop();
  }
  sign = Sign(angles.x);
}

void AutopilotStopModule::Initialize() {
  Module::Initialize();
  KVAutoPilot& autoPilot = *Aircraft().autoPilot;
  autoPilot.SetDesiredHeight(false, 0);
  autoPilot.SetHeadingControl(false, 0);
  autoPilot.SetSpeedControl(false, 0);
  for (Module* step : Mission::Instance->modules) {
    // A start step still waiting for level flight would otherwise lock the attitude after control
    // was given back. The match is by moduleName, so the two texts must stay equal.
    if (step->myIndex < myIndex && step->moduleName == "Autopilot Start") step->Stop();
  }
  Aircraft().aircraftRigidBody->constraints = LockRigidbody;
  Complete();
}

}  // namespace kv
