/*
 * Turns each described engine into a KVEngine part and each rotor into a KVRotor part, and adds up
 * the thrust of the engines. AddEngines works out one fuel flow scalar for the whole aircraft,
 * writes the engines with it and ends with the rotors. RatedThrust takes the bare description
 * because the aeroplane's design needs it before a FlightParts exists.
 */
#include "aircraft/flight_laws.h"
#include "bake/aircraft/flight/flight_parts.h"
#include "engine/core/time.h"

namespace kv::bake {
namespace {

constexpr float kEndurance = 3 * 3600;  // s on a full tank, in cruise
constexpr float kReverseShare = -0.55f;
constexpr float kMainRotorRpm = 420;
constexpr float kTailRotorRpm = 1700;
constexpr float kRotorIdleShare = 0.6f;

struct EngineClass {
  const char* type;
  float maxRpm;
  float idleShare = 0.095f;  // Below a tenth, where an afterburner lights.
};

// The default also catches turbofans. A piston engine idles at 2700 * 0.095 = 256.5 rpm, a
// turboshaft at 420 * 0.6 = 252, which equals the idle speed of the main rotor.
EngineClass ClassOf(EngineKind kind) {
  switch (kind) {
    case EngineKind::Piston: return {"Piston", 2700};
    case EngineKind::Turboprop: return {"Turboprop", 2000};
    // The network sends one speed for an engine and its rotor.
    case EngineKind::Turboshaft: return {"HeloTurbine", kMainRotorRpm, kRotorIdleShare};
    // The type `Rocket` gives no thrust, so a rocket flies as a jet.
    default: return {"Jet", 5200};
  }
}

void AddRotors(const FlightParts& parts) {
  for (size_t index = 0; index < parts.description.rotors.size(); ++index) {
    const RotorDescription& rotor = parts.description.rotors[index];
    const float rpm = rotor.tail ? kTailRotorRpm : kMainRotorRpm;
    const Data fields = Data::Map({{"MaxRPM", rpm},
                                   {"IdleRPM", rpm * kRotorIdleShare},
                                   {"CurrentRPM", rpm * kRotorIdleShare},
                                   {"engineIndex", index}});
    parts.AddPart("rotors/rotor_" + std::to_string(index), "KVRotor", "rotors", fields).position = rotor.hub;
  }
}

}  // namespace

// Shaft power in horsepower becomes the work done in one fixed step, whereas other engines are
// rated in pounds of thrust. With a step of 0.02 s, 100 hp would count as about 1491.
float RatedThrust(const AircraftDescription& description) {
  float thrust = 0;
  for (const EngineDescription& engine : description.engines) {
    const bool shaft = engine.HasPropeller() || engine.kind == EngineKind::Turboshaft;
    thrust += engine.power * (shaft ? kWattsPerHorsepower * Time::kFixedStep : kNewtonsPerPound);
  }
  return thrust;
}

void AddEngines(const FlightParts& parts) {
  const AircraftDescription& description = parts.description;
  const bool helicopter = description.IsHelicopter();
  // A helicopter's design is empty, so half the rated thrust stands in for its cruise thrust,
  // which the next line divides by.
  const float cruiseThrust = helicopter ? RatedThrust(description) / 2 : parts.design.cruiseThrust;
  // At cruise thrust the full tank lasts 10800 s. That thrust is the total of the engines, so they
  // share one scalar.
  const float fuelFlow = parts.performance.fuelMass / (kEndurance * cruiseThrust * kFuelPerNewtonSecond);
  for (size_t index = 0; index < description.engines.size(); ++index) {
    const EngineDescription& engine = description.engines[index];
    const EngineClass kind = ClassOf(engine.kind);
    const Data fields =
        Data::Map({{"engineType", kind.type},
                   {"engineIndex", index},
                   {"myTransform", "."},
                   {"MaxRPM", kind.maxRpm},
                   {"IdleRPM", kind.maxRpm * kind.idleShare},
                   {"PowerAtMaxRPM", engine.power},
                   {"PercentageForceAppliedVSAirspeedKTS", helicopter ? Data(1) : KnotsCurve(parts.design.thrust)},
                   {"reverserAvailable", engine.reverser},
                   {"minThrottleLimit", engine.reverser ? kReverseShare : 0},
                   {"thrustSpecificFuelConsumption", 1},
                   {"bestPowerSpecificFuelConsumption", 1},
                   {"fuelFlowScalar", fuelFlow}});
    parts.AddPart("engines/engine_" + std::to_string(index), "KVEngine", "aircraftEngines", fields).position =
        engine.position;
  }
  AddRotors(parts);
}

}  // namespace kv::bake
