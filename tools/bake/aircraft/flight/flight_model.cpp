/*
 * Builds the flight side of an aircraft's template in one pass. AddFlightModel checks the
 * description, derives performance, stance and design in that order, and bundles them in a
 * FlightParts that the building steps share. AddRoot fills the root's own components first, and
 * later steps hang parts below the root through AddPart, which also lists each part on KVAircraft.
 * Helicopters get KVHelicopter where aeroplanes get panels.
 */
#include "bake/aircraft/flight/flight_model.h"

#include <algorithm>

#include "aircraft/kv_conversions.h"
#include "bake/aircraft/flight/flight_parts.h"

namespace kv::bake {
namespace {

/// Aircraft this heavy can dump fuel.
constexpr float kLightestDumper = 8000;        // kg
constexpr float kDumpRate = 1.0f / (45 * 60);  // A full tank in 45 s at 60 frames a second.

/// The share of the rated thrust that is left at top speed.
float ThrustLapse(const EngineDescription& engine, float topSpeed) {
  constexpr float kFullPropellerSpeed = 32.5f;  // m/s; above it a propeller gives constant power.
  // A propeller aircraft with a top speed of 130 m/s keeps 32.5 / 130 = 0.25 of its thrust; the
  // minimum holds the share at 1 for top speeds below 32.5.
  if (engine.HasPropeller()) return std::min(1.0f, kFullPropellerSpeed / topSpeed);
  return engine.kind == EngineKind::Turbofan ? 0.47f : 0.8f;
}

// The first engine speaks for all of them in the lapse, and the last leg tells whether the gear
// retracts, so neither list may be empty. A helicopter gets an empty design.
AeroDesign Design(const AircraftDescription& description, const Performance& performance, const Stance& stance) {
  if (description.IsHelicopter()) return {};
  const float thrust = RatedThrust(description);
  const auto hasFlaps = [](const WingDescription& wing) { return wing.Has(SurfaceKind::Flap); };
  return DesignAeroplane(performance, {description.Span(), description.Length(), stance.mainGearArm, thrust,
                                       thrust * ThrustLapse(description.engines.front(), performance.topSpeed),
                                       stance.wheelbase < 0, std::ranges::any_of(description.wings, hasFlaps),
                                       description.gear.back().retraction != Retraction::Fixed});
}

void AddRoot(const FlightParts& parts) {
  const AircraftDescription& description = parts.description;
  const Performance& performance = parts.performance;
  // Placed before the rigid body is written, because centerOfMass copies this node's position.
  TemplateNode& center = parts.root.Child("center_of_gravity");
  center.position = parts.stance.centerOfGravity;
  center.Component("KVCenterOfGravity")["myTransform"] = ".";

  Data& aircraft = parts.root.Component("KVAircraft");
  for (const char* own : {"aircraftTransform", "aircraftRigidBody", "inputManager", "fuelManager", "autoPilot"})
    aircraft[own] = "/";
  aircraft["centerOfGravity"] = center.Reference();
  aircraft["airplaneCenter"] = center.Reference();
  aircraft["groundPosition"] = Vec3(0, description.GroundHeight(), 0);
  aircraft["groundAngle"] = Vec3(description.GroundPitch(), 0, 0);
  // The displayed range starts at the empty mass, but the simulated one starts at LeastMass, which
  // can be higher.
  aircraft["weight_ui"] = Vec2(performance.emptyMass, performance.maxMass);
  aircraft["weight_RigidBody"] = Vec2(performance.LeastMass(), performance.maxMass);
  aircraft["airplaneSize"] = Vec2(description.Span(), description.Length());
  // A little above what level flight reaches, so that only a dive sounds the warning. A helicopter's sets its speed.
  const float margin = description.IsHelicopter() ? 1 : 1.04f;
  // A top speed of 100 m/s gives 194 knots for a helicopter and 202 for an aeroplane.
  aircraft["maxIndicatedSpeedKnots"] =
      std::round(performance.topSpeed * KVConversions::MetersPerSecondToKnots * margin);
  aircraft["isHelicopter"] = description.IsHelicopter();

  parts.root.Component("KVInputManager");
  parts.root.Component("KVAutoPilot")["autothrottle_available"] = true;
  parts.root.Component("KVFuelManager") =
      Data::Map({{"maxCapacity", performance.fuelMass},
                 {"currentCapacity", performance.fuelMass},
                 {"fuelDumpRate", performance.maxMass >= kLightestDumper ? kDumpRate : 0}});
  parts.root.Component("RigidBody") = Data::Map({{"mass", performance.LeastMass()},
                                                 {"drag", parts.design.bodyDrag},
                                                 {"angularDrag", parts.design.angularDrag},
                                                 {"inertia", parts.design.inertia},
                                                 {"centerOfMass", center.position},
                                                 {"isKinematic", true}});
}

// Must run after AddRoot, which assigns the whole RigidBody and would wipe out this inertia. It is
// the same about all three axes: 12000 for a mid mass of 2000 kg.
void AddHelicopter(const FlightParts& parts) {
  constexpr float kYawInertia = 6;  // m² for each kilogram; with the forces below, full rudder turns 50° a second.
  parts.root.Component("RigidBody")["inertia"] = Vec3(kYawInertia * parts.performance.MidMass());
  parts.root.Component("KVAircraft")["helicopter"] = "/";
  // The forward force tilts with the nose, so a steeper pitch would push the helicopter into the ground.
  parts.root.Component("KVHelicopter") = Data::Map({{"aircraft", "/"}, {"MaxFowardAngle", 16}, {"MaxTurnAngle", 22}});
}

}  // namespace

// Calls with the same path put several components on one object, as the wing panels do with KVWing
// and KVGroundEffect. References are appended in call order, so the first engine added is entry 0
// of its list.
TemplateNode& FlightParts::AddPart(const std::string& path, const std::string& type, const std::string& list,
                                   Data fields) const {
  TemplateNode& node = root.Child(path);
  if (type != "KVGroundEffect") fields["aircraft"] = "/";
  node.Component(type) = std::move(fields);
  root.Component("KVAircraft")[list].Push(node.Reference());
  return node;
}

// Speeds come in as m/s. A key of 0.2 at 100 m/s with a scale of 2 becomes (194.4, 0.4), and no
// keys give an empty list.
Data KnotsCurve(const std::vector<SpeedKey>& keys, float scale) {
  Data curve = Data::List();
  for (const SpeedKey& key : keys)
    curve.Push(Vec2(key.speed * KVConversions::MetersPerSecondToKnots, key.value * scale));
  return curve;
}

void AddFlightModel(const AircraftDescription& description, TemplateNode& root) {
  // Later steps take engines.front() and gear.back() without looking, so this check has to come
  // first.
  if (description.engines.empty() || description.gear.size() < 3) {
    throw ContentError("aircraft/" + description.id + ".json: an aircraft needs an engine and three legs");
  }
  const Performance performance = Performance::Read(description.flight, description.id);
  const Stance stance = Stance::Of(description);
  const FlightParts parts{description, performance, stance, Design(description, performance, stance), root};
  AddRoot(parts);
  // Engines go before panels because AddFin reads the first entry of aircraftEngines for its
  // propeller wash.
  AddEngines(parts);
  if (description.IsHelicopter()) {
    AddHelicopter(parts);
  } else {
    AddPanels(parts);
  }
  AddGear(parts);
  AddCrashColliders(parts);
}

}  // namespace kv::bake
