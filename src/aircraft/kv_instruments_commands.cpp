/*
 * Carries out commands to an aircraft by passing them to its gears, flaps, engines, autopilot and
 * other parts. Most go through the part's own methods, while SetAirplaneState writes engine, rotor
 * and flap fields directly to impose a whole configuration. The autopilot setters settle on a
 * target, hand it over and return it, so the caller learns what was adopted. A missing tank or set
 * of doors is passed over, but the autopilot must exist before its setters are called.
 */
#include <algorithm>

#include "aircraft/aero/kv_flap.h"
#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/systems/kv_auto_pilot.h"
#include "aircraft/systems/kv_doors.h"
#include "aircraft/systems/kv_rotor.h"

namespace kv {
namespace {

using EngineState = KVEngine::EngineStateEnum;

constexpr float kHighestTarget = 99999;  // m

bool IsOn(EngineState state) { return state == EngineState::STARTING || state == EngineState::RUNNING; }

/// A request of 0 takes `present`; any other is held between 0 and `limit`.
float TargetFor(float request, float present, float limit) { return request == 0 ? present : Clamp(request, 0, limit); }

/// Commands each part, and logs those that are missing.
template <class Part, class Command>
void CommandEach(const KVAircraft& aircraft, const std::vector<Ref<Part>>& parts, std::string_view operation,
                 std::string_view field, Command command) {
  for (size_t index = 0; index < parts.size(); ++index) {
    if (parts[index]) {
      command(*parts[index]);
    } else {
      LogError("KVInstrumentsManager:{}:this.aircraft.{}[{}] == null:{}", operation, field, index,
               aircraft.Owner()->Name());
    }
  }
}

}  // namespace

void KVInstrumentsManager::SetGearState(bool open) {
  CommandEach(*aircraft, aircraft->landingGears, "SetGearState", "landingGears",
              [open](KVLandingGear& gear) { gear.OpenCloseGear(!open, false); });
}

void KVInstrumentsManager::SetGearStateImmediate(bool open) {
  for (const auto& gear : aircraft->landingGears) {
    // Gears already in the wanted state are left alone; the rest are sent there with the immediate
    // flag set. The first argument asks for closing, hence the negation.
    if (gear->landingGearState != (open ? GearState::OPEN : GearState::CLOSED)) gear->OpenCloseGear(!open, true);
  }
}

void KVInstrumentsManager::SetFlapPosition(int pos) {
  for (const auto& flap : aircraft->flaps) flap->SetFlapPosition(pos);
}

void KVInstrumentsManager::SetSpoilerState(bool open) {
  CommandEach(*aircraft, aircraft->spoilers, "SetSpoilerState", "spoilers",
              [open](KVSpoiler& spoiler) { spoiler.SetSpoilerPosition(open); });
}

void KVInstrumentsManager::SetLightState(LightTypes lightType, bool turnOn) {
  for (const auto& light : aircraft->lights) light->ActivateLights(lightType, turnOn);
}

void KVInstrumentsManager::SetEngineState(int engineIndex, bool state) {
  // An index outside the list is ignored, so callers need not know how many engines there are.
  if (engineIndex < 0 || engineIndex >= std::ssize(aircraft->aircraftEngines)) return;
  KVEngine& engine = *aircraft->aircraftEngines[engineIndex];
  // SwitchEngine is told no target state, so it is called only when the engine differs from the
  // request. STARTING counts as on, which keeps a repeated "on" from switching an engine that is
  // still starting.
  if (IsOn(engine.engineState) != state) engine.SwitchEngine();
}

bool KVInstrumentsManager::SetEngineFuelDrop(bool drop) {
  // Without a tank, or on an aircraft that isn't the player's, the result is false and nothing is
  // dumped.
  return aircraft->isPlayer && aircraft->fuelManager && aircraft->fuelManager->SetFuelDump(drop);
}

float KVInstrumentsManager::SetAutoPilotSpeedControl(bool isOn, float desiredSpeed) {
  // The limit is converted to the request's km/h: at 300 knots it is 555.6, so 700 becomes 555.6.
  // The present speed, taken for a request of 0, is not limited.
  const float target =
      TargetFor(desiredSpeed, GetAirspeedKMH(), aircraft->maxIndicatedSpeedKnots * KVConversions::KnotsToKMH);
  aircraft->autoPilot->SetSpeedControl(isOn, target);
  return target;
}

float KVInstrumentsManager::SetAutoPilotHeadingControl(bool isOn, float desiredHeadingDegrees) {
  // As 0 means the present heading, due north has to be requested as 360, which passes unchanged.
  float target = desiredHeadingDegrees == 0 ? GetHeadingDegrees() : desiredHeadingDegrees;
  // One turn is added or taken away, so 370 becomes 10 and -90 becomes 270. Requests must lie
  // between -360 and 720 to end up within the circle.
  if (target > 360) {
    target -= 360;
  } else if (target < 0) {
    target += 360;
  }
  aircraft->autoPilot->SetHeadingControl(isOn, target);
  return target;
}

float KVInstrumentsManager::SetAutoPilotDesiredHeight(bool isOn, float desiredHeightMeters) {
  const float target = TargetFor(desiredHeightMeters, GetAltitudeMeters(false), kHighestTarget);
  aircraft->autoPilot->SetDesiredHeight(isOn, target);
  return target;
}

float KVInstrumentsManager::SetAutoPilotVerticalSpeed(float desiredVerticalSpeedMetersPerSecond) {
  // Metres a minute become metres a second: 300 knots allow about 154 m/s.
  const float limit = aircraft->maxIndicatedSpeedKnots * KVConversions::KnotsToMetersPerMinute / 60;
  const float target = TargetFor(desiredVerticalSpeedMetersPerSecond, GetAutoPilotDefaultVerticalSpeed(), limit);
  aircraft->autoPilot->SetVerticalSpeed(target);
  return target;
}

void KVInstrumentsManager::SetWeightKG(float weight) {
  // Every comparison with NaN is false, so the limits can't be relied on to keep one out of the
  // body's mass.
  if (std::isnan(weight)) return;
  aircraft->aircraftRigidBody->mass = Clamp(weight, aircraft->weight_RigidBody.x, aircraft->weight_RigidBody.y);
}

void KVInstrumentsManager::SetFuel(float fuel) {
  if (aircraft->fuelManager) aircraft->fuelManager->currentCapacity = fuel;
}

void KVInstrumentsManager::SetAirplaneState(bool landingGearDown, std::span<const EngineState> engineStates,
                                            std::span<const float> engineRPMs, int flapPosition, bool doorOpen) {
  SetGearStateImmediate(landingGearDown);
  // States and speeds are read in pairs, so the shorter list decides: four states with two speeds
  // set only the first two engines and rotors.
  const size_t given = std::min(engineStates.size(), engineRPMs.size());
  for (size_t index = 0; index < std::min(given, aircraft->aircraftEngines.size()); ++index) {
    aircraft->aircraftEngines[index]->engineState = engineStates[index];
    aircraft->aircraftEngines[index]->CurrentRPM = engineRPMs[index];
  }
  for (size_t index = 0; index < std::min(given, aircraft->rotors.size()); ++index) {
    KVRotor& rotor = *aircraft->rotors[index];
    // Rotors take the entry of the engine with the same index. A starting engine gives a running
    // rotor, and any state that isn't on gives OFF.
    rotor.engineState = IsOn(engineStates[index]) ? KVRotor::RotorStateEnum::RUNNING : KVRotor::RotorStateEnum::OFF;
    rotor.CurrentRPM = engineRPMs[index];
  }
  const std::vector<float>& angles = GetFlapAngles();
  // A position outside the table, such as -1, leaves the flaps as they are.
  if (flapPosition >= 0 && flapPosition < std::ssize(angles)) {
    for (const auto& flap : aircraft->flaps) {
      flap->flapPosition = flapPosition;
      // Position and angle are written together because SetFlapPosition is bypassed here.
      flap->desiredFlapAngle = angles[flapPosition];
    }
  }
  if (aircraft->doors) aircraft->doors->SetDoorState(doorOpen);
}

void KVInstrumentsManager::OverspeedWarning(bool overspeed) {
  // Subscribers hear changes only. With none, the state isn't recorded either, so one who
  // subscribes during an overspeed is still told at the next call.
  if (!overspeedWarning.HasSubscribers() || overspeed == currentOverspeedWarning) return;
  currentOverspeedWarning = overspeed;
  overspeedWarning.Raise(overspeed);
}

}  // namespace kv
