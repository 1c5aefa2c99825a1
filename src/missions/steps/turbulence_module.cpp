/*
 * Pushes the aircraft's rigid body at random, off-centre points in a repeating cycle: a wait, then
 * a short gust whose force and point stay fixed until it ends. One timer runs through both phases,
 * and ConfigsSet marks that the current gust has been chosen.
 */
#include "missions/steps/turbulence_module.h"

#include "aircraft/kv_aircraft.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"

namespace kv {
namespace {

constexpr float kGustAcceleration = 0.2f;  ///< m/s²
constexpr float kSlowSpeed = 80;           ///< mph
constexpr float kSlowShare = 0.2f;

Vec3 RandomInCube() { return Vec3{Random::Range(-1, 1), Random::Range(-1, 1), Random::Range(-1, 1)}; }

}  // namespace

void TurbulenceModule::Initialize() {
  Module::Initialize();
  DoTurbulence = true;
  Persist();
}

void TurbulenceModule::OnUpdate() {
  // Forces would pile up over a pause, in which no physics step spends them.
  if (!initialized || !DoTurbulence || Time::Delta() == 0) return;
  turbulenceTimer += Time::Delta();
  if (turbulenceTimer <= turbulenceDelay) return;
  if (!ConfigsSet) ChooseGust();
  Aircraft().aircraftRigidBody->AddForceAtPosition(turbulenceForce, Aircraft().Owner()->Position() + turbulencePos);
  // With a delay of 0.7 and an additional delay of 0.1, the force acts in each frame from 0.7 s
  // until the first one past 0.8 s.
  if (turbulenceTimer <= turbulenceDelay + turbulenceAdditionalDelay) return;
  turbulenceDelay = Random::Range(0.5f, 1);
  turbulenceTimer = 0;
  ConfigsSet = false;
}

void TurbulenceModule::ChooseGust() {
  // Multiplying by the mass gives light and heavy aircraft the same acceleration, up to 0.2 m/s²
  // on each axis.
  turbulenceForce = RandomInCube() * Aircraft().aircraftRigidBody->mass * kGustAcceleration;
  if (Aircraft().instrumentsManager->GetAirspeedMPH() < kSlowSpeed) turbulenceForce *= kSlowShare;
  turbulencePos = RandomInCube();
  turbulenceAdditionalDelay = Random::Range(0.05f, 0.15f);
  ConfigsSet = true;
}

}  // namespace kv
