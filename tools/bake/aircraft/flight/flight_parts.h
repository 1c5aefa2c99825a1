#pragma once

#include "bake/aircraft/aircraft_description.h"
#include "bake/aircraft/flight/aero_design.h"
#include "bake/aircraft/template_node.h"

namespace kv::bake {

/// How an aircraft stands on its wheels.
struct Stance {
  Vec3 centerOfGravity;   ///< In the aircraft's frame.
  float height = 0;       ///< m of the centre of gravity above the ground
  float wheelbase = 0;    ///< m from the main wheels to the steering one; negative for a taildragger
  float mainGearArm = 0;  ///< m from the main wheels to the centre of gravity, towards the steering wheel

  static Stance Of(const AircraftDescription& description);
};

/// What every step of building a flight model works from and on.
struct FlightParts {
  const AircraftDescription& description;
  Performance performance;
  Stance stance;
  AeroDesign design;  ///< Empty for a helicopter.
  TemplateNode& root;

  /// Gives the object at `path` a component that belongs to the aircraft, listed in the root's array `list`.
  TemplateNode& AddPart(const std::string& path, const std::string& type, const std::string& list, Data fields) const;
};

/// Keys by airspeed in knots, with each value scaled.
Data KnotsCurve(const std::vector<SpeedKey>& keys, float scale = 1);

void AddPanels(const FlightParts& parts);
void AddGear(const FlightParts& parts);
void AddCrashColliders(const FlightParts& parts);
void AddEngines(const FlightParts& parts);
/// In newtons, of all engines where their thrust curve reads 1.
float RatedThrust(const AircraftDescription& description);

}  // namespace kv::bake
