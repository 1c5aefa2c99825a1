// The facade's measurements and readings. Its commands are in kv_instruments_commands.cpp.

#include "aircraft/kv_instruments_manager.h"

#include <algorithm>

#include "aircraft/aero/kv_flap.h"
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/flight_laws.h"
#include "aircraft/gear/kv_wheel_controller.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/systems/kv_auto_pilot.h"

namespace kv {
namespace {

// The ray begins this far above the aircraft and is twice as long, so it covers the same distance
// below the centre. Starting high lets it meet the ground from above even when the aircraft has
// sunk under it.
constexpr float kRayStartHeight = 100000;  // m above the aircraft
constexpr float kShadowLift = 0.05f;       // m
constexpr float kRescueLift = 1000;        // m
constexpr float kRescueCeiling = 9000;     // m

}  // namespace

KVInstrumentsManager::KVInstrumentsManager(KVAircraft* owner)
    : aircraft(owner), terrainMask(LayerMask::Of({kGroundLayer})) {}

void KVInstrumentsManager::UpdateCustom() {
  MeasureHeight();
  Object& root = *aircraft->aircraftTransform;
  // Height has to be measured first, as this test reads it. An aircraft at y = -50 over ground at
  // 0 goes to 950. The no-terrain value of -5000 is negative too, so with nothing below the lift
  // repeats on each update until y reaches the ceiling. The measured height keeps its old value
  // until the next update.
  if (altitudeToTerrain < 0 && root.Position().y < kRescueCeiling)
    root.SetPosition(root.Position() + kUp * kRescueLift);
  aircraftVelocityMagnitude = Length(aircraft->aircraftRigidBody->Velocity());
  // With an empty wheel list both sides are 0 and the result is true.
  isOnGround = GetWheelGroundedCount() == std::ssize(aircraft->wheels);
}

void KVInstrumentsManager::MeasureHeight() {
  Object* shadow = aircraft->shadowTransform;
  // Parks the shadow far down before the cast, so a miss leaves it out of sight. Within this
  // method only a helicopter gets it back.
  if (shadow) shadow->SetPosition({0, kNoTerrain, 0});
  altitudeToTerrain = kNoTerrain;
  const Vec3 above = aircraft->airplaneCenter->Position() + kUp * kRayStartHeight;
  const auto hit = Physics::Raycast(above, kDown, 2 * kRayStartHeight, terrainMask);
  // On a miss terrainHit keeps the last point found, so altitudeToTerrain is the value that tells
  // whether there is ground.
  if (!hit) return;
  terrainHit = *hit;
  // The ray runs through the airplane centre, but the height is taken from the centre of gravity.
  altitudeToTerrain = aircraft->centerOfGravity->myTransform->Position().y - hit->point.y;
  if (shadow && aircraft->isHelicopter)
    shadow->SetPose(hit->point + kUp * kShadowLift, Euler(0, GetHeadingDegrees(), 0));
}

float KVInstrumentsManager::GetAirspeedMSSigned() const {
  // The sign comes from the present velocity, the size from the last UpdateCustom. The size is the
  // length of the whole velocity, climb and sink included.
  const bool backwards = Dot(aircraft->aircraftRigidBody->Velocity(), aircraft->aircraftTransform->Forward()) < 0;
  return backwards ? -aircraftVelocityMagnitude : aircraftVelocityMagnitude;
}

float KVInstrumentsManager::GetAltitudeMeters(bool fromGround) const {
  return fromGround ? altitudeToTerrain : aircraft->aircraftTransform->Position().y;
}

float KVInstrumentsManager::GetRateOfClimbMPS() const { return aircraft->aircraftRigidBody->Velocity().y; }

float KVInstrumentsManager::GetHeadingDegrees() const { return aircraft->aircraftTransform->Angles().y; }

float KVInstrumentsManager::GetBankDegrees() const { return aircraft->aircraftTransform->LocalAngles().z; }

float KVInstrumentsManager::GetBankDegreesSigned() const {
  // Measuring around the level forward direction takes pitch out of the result, so a climb with
  // level wings still reads 0.
  const Vec3 ahead = Horizontal(aircraft->aircraftTransform->Forward());
  return SignedAngle(ProjectOnPlane(aircraft->aircraftTransform->Up(), ahead), kUp, ahead);
}

float KVInstrumentsManager::GetAngularVelocity() const { return aircraft->angularVelocity; }

int KVInstrumentsManager::GetWheelGroundedCount() const {
  return static_cast<int>(std::ranges::count_if(aircraft->wheels, [](const auto& wheel) { return wheel->isGrounded; }));
}

float KVInstrumentsManager::GetEngineRPM(int engineIndex) const {
  const auto& engines = GetEngines();
  // The empty test must come first, because std::clamp needs a lower bound that is not above the
  // upper one. With two engines, index -1 reads the first and index 5 the second.
  return engines.empty() ? 0 : engines[std::clamp<ptrdiff_t>(engineIndex, 0, std::ssize(engines) - 1)]->GetRPM();
}

const std::vector<Ref<KVEngine>>& KVInstrumentsManager::GetEngines() const { return aircraft->aircraftEngines; }

const std::vector<Ref<KVLandingGear>>& KVInstrumentsManager::GetLandingGears() const { return aircraft->landingGears; }

const std::vector<Ref<KVSpoiler>>& KVInstrumentsManager::GetSpoilers() const { return aircraft->spoilers; }

int KVInstrumentsManager::GetFlapPosition() const {
  return aircraft->flaps.empty() ? 0 : aircraft->flaps.front()->flapPosition;
}

const std::vector<float>& KVInstrumentsManager::GetFlapAngles() const {
  // Static, so that the returned reference stays valid when no trailing-edge flap is found.
  static const std::vector<float> kNoAngles;
  for (const auto& flap : aircraft->flaps) {
    if (flap->flapType == KVFlap::FlapType::Trailing) return flap->flapAngles;
  }
  return kNoAngles;
}

std::vector<KVAircraftLight::LightTypes> KVInstrumentsManager::GetLightTypes() const {
  std::vector<LightTypes> types;
  for (const auto& light : aircraft->lights) {
    // Keeps each kind once, in order of first appearance: Beacon, Strobe, Beacon gives Beacon,
    // Strobe.
    if (std::ranges::find(types, light->lightType) == types.end()) types.push_back(light->lightType);
  }
  return types;
}

bool KVInstrumentsManager::GetLightState(LightTypes lightType) const {
  for (const auto& light : aircraft->lights) {
    // The first light of the kind answers for the rest. None is compared like any other kind here
    // and does not stand for all of them.
    if (light->lightType == lightType) return light->lightIsOn;
  }
  return false;
}

Vec2 KVInstrumentsManager::GetMinMaxWeightKG_UI() const { return aircraft->weight_ui; }

Vec2 KVInstrumentsManager::GetMinMaxWeightKG_RigidBody() const { return aircraft->weight_RigidBody; }

bool KVInstrumentsManager::CanEngineDropFuel() const {
  return aircraft->fuelManager && aircraft->fuelManager->CanDumpFuel();
}

bool KVInstrumentsManager::IsAutoPilotAutoThrottleAvailable() const {
  return aircraft->autoPilot->autopilot_available && aircraft->autoPilot->autothrottle_available;
}

float KVInstrumentsManager::GetAutoPilotDefaultVerticalSpeed() const {
  return aircraft->autoPilot->default_vertical_speed;
}

}  // namespace kv
