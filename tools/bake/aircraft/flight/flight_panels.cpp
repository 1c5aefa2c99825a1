/*
 * Builds the lifting surfaces of an aeroplane from its AeroDesign: two wing halves, a foreplane, a
 * tailplane, a side panel and a fin. AddPanel places each one relative to the neutral point, and
 * AddSurface hinges a control surface to it. Flaps and spoilers are added only if a described wing
 * has them, with coefficients scaled from the design and the performance. The engines must already
 * be in the template, since the fin may refer to the first of them.
 */
#include <algorithm>

#include "aircraft/flight_laws.h"
#include "bake/aircraft/flight/flight_parts.h"

namespace kv::bake {
namespace {

/// What the models show at full stick. A panel turns by its own share of that.
constexpr float kShownDeflection = 20;  // degrees
constexpr float kTrimShare = 0.25f;
constexpr float kFullFlap = 30;     // degrees
constexpr float kOpenSpoiler = 50;  // degrees
// Turns radians into a share of the shown deflection: about 2.865 per radian, so 20 degrees, or
// 0.349 radians, gives 1.
constexpr float kSharePerRadian = kRadiansToDegrees / kShownDeflection;

/// A rectangle that lifts at its middle, `offset` from the neutral point. A negative span mirrors it.
TemplateNode& AddPanel(const FlightParts& parts, const std::string& name, Vec3 offset, Quat rotation, float span,
                       float area) {
  TemplateNode& panel =
      parts.AddPart("panels/" + name, "KVWing", "wings", Data::Map({{"LiftLineChordPosition", 0.5f}}));
  // The neutral point lies behind the centre of gravity by the static margin, and offsets count
  // from there.
  panel.position = parts.stance.centerOfGravity - kForward * parts.design.staticMargin + offset;
  panel.rotation = rotation;
  // The chord is the area over the absolute span, so a mirrored panel keeps a positive one: span
  // -6 and area 12 give a scale of {-6, 1, 2}.
  panel.scale = {span, 1, area / std::abs(span)};
  return panel;
}

/// Hinged at the leading edge, so that the whole panel turns, by `angle` radians at full stick.
Data& AddSurface(const FlightParts& parts, TemplateNode& panel, const std::string& name, const char* channel,
                 float angle) {
  // The sign of the angle goes into Invert and its size into the effectiveness. An angle of
  // -0.1745 radians, or -10 degrees, gives 0.5 and inverted, while the model still shows 20
  // degrees.
  const Data fields = Data::Map({{"AxisName", channel},
                                 {"MaxDeflectionDegrees", kShownDeflection},
                                 {"DeflectionEffectiveness", std::abs(angle) * kSharePerRadian},
                                 {"Invert", angle < 0},
                                 {"RootHingeDistanceFromTrailingEdge", 1},
                                 {"TipHingeDistanceFromTrailingEdge", 1}});
  TemplateNode& surface = parts.AddPart("surfaces/" + name, "KVControlSurface", "controlSurfaces", fields);
  panel.Component("KVWing")["AttachedControlSurface"] = surface.Reference();
  return surface.Component("KVControlSurface");
}

/// The wing that has a surface of this kind, or null.
const WingDescription* WingWith(const FlightParts& parts, SurfaceKind kind) {
  const auto found = std::ranges::find_if(parts.description.wings, [kind](const auto& wing) { return wing.Has(kind); });
  return found == parts.description.wings.end() ? nullptr : &*found;
}

// The wing must have a flap, because the search for its outer end is dereferenced unchecked;
// AddWing passes only a wing that WingWith found.
std::string AddFlap(const FlightParts& parts, const WingDescription& wing, const std::string& side, float sign) {
  Data angles = Data::List();
  Data curve = Data::List();
  for (int detent = 0; detent < kFlapDetents; ++detent) {
    // Evenly spaced from 0 to 30 degrees. The product is a float before the division, so no step
    // is cut to a whole number.
    angles.Push(kFullFlap * detent / (kFlapDetents - 1));
    curve.Push(Data::List({detent, angles[detent]}));
  }
  // The design gives coefficients for full flap, and this restates them per radian. A flapLift of
  // 0.9 becomes about 1.72, which times 0.5236 radians, or 30 degrees, is 0.9 again.
  constexpr float kPerRadian = kRadiansToDegrees / kFullFlap;
  const Data fields = Data::Map({{"flapType", "Trailing"},
                                 {"flapAngles", angles},
                                 {"flapsAnglePerPosition", curve},
                                 {"CL_scalar", parts.design.flapLift * kPerRadian},
                                 {"CD_scalar", parts.design.flapDrag * kPerRadian},
                                 {"CM_scalar", parts.design.flapMoment * kPerRadian},
                                 {"extendingTime", Clamp(3 + parts.description.Span() / 6, 5, 12)}});
  TemplateNode& flap = parts.AddPart("flaps/flap_" + side, "KVFlap", "flaps", fields);
  // Its vapour trails from the outer end.
  const WingRib rib = wing.RibAt(std::ranges::find(wing.surfaces, SurfaceKind::Flap, &SurfaceDescription::kind)->to);
  // The rib's trailing edge; a sign of -1 mirrors it to the left side.
  flap.position = (rib.leadingEdge - kForward * rib.chord) * Vec3(sign, 1, 1);
  return flap.Reference();
}

std::string AddSpoiler(const FlightParts& parts) {
  constexpr float kCruiseDeceleration = 4;  // m/s²
  constexpr float kCruiseLiftLost = 0.4f;   // Of the weight, until the nose has come up to match.
  const Performance& performance = parts.performance;
  // The coefficient per radian of spoiler that yields 1 m/s² at mid mass and cruise speed, fully
  // open. It comes from mass over dynamic pressure and wing area, so twice the cruise speed needs
  // a quarter of it.
  const float perAcceleration =
      performance.MidMass() * kRadiansToDegrees /
      (kOpenSpoiler * kHalfAirDensity * Square(performance.cruiseSpeed) * parts.design.wingArea);
  // Negative, as the open spoiler takes lift away; the drag below is worth 4 m/s² at cruise.
  const Data fields = Data::Map({{"CL_scalar", -kCruiseLiftLost * kGravity * perAcceleration},
                                 {"CD_scalar", kCruiseDeceleration * perAcceleration},
                                 {"CM_scalar", 0},
                                 {"maxSpoilerAngle", kOpenSpoiler},
                                 {"extendingTime", 1.5f}});
  return parts.AddPart("spoiler", "KVSpoiler", "spoilers", fields).Reference();
}

void AddWing(const FlightParts& parts) {
  const AeroDesign& design = parts.design;
  const WingDescription* flapped = WingWith(parts, SurfaceKind::Flap);
  // Built once, before the loop, so that both halves refer to the same spoiler. Flaps are made
  // separately for each side.
  const std::string spoiler = WingWith(parts, SurfaceKind::Spoiler) ? AddSpoiler(parts) : "";
  for (const float sign : {-1.0f, 1.0f}) {
    const std::string side = sign < 0 ? "left" : "right";
    const Quat rotation = Euler(-design.incidence * kRadiansToDegrees, 0, sign * design.dihedral * kRadiansToDegrees);
    // Each half is centred wingArm from the middle and spans twice that, so it starts at the
    // centreline. With an arm of 5 m and no dihedral, the right half covers 0 to 10 m and the left
    // half mirrors it.
    TemplateNode& panel = AddPanel(parts, "wing_" + side, kRight * (sign * design.wingArm), rotation,
                                   sign * 2 * design.wingArm, design.wingArea / 2);
    AddSurface(parts, panel, "aileron_" + side, "AILERON", design.aileronAngle);
    // Lift is 12% higher at the ground and back to normal one chord up; drag falls to 80% and
    // recovers by half a span.
    const Data cushion = Data::Map({{"Wingspan", parts.description.Span()},
                                    {"CLHeightVsChord", Data::List({Vec2(0, 1.12f), Vec2(1, 1)})},
                                    {"CDHeightVsSpan", Data::List({Vec2(0, 0.8f), Vec2(0.5f, 1)})}});
    // The same path as the panel, so the effect lands on the same object and "." below refers to
    // it.
    parts.AddPart("panels/wing_" + side, "KVGroundEffect", "groundEffects", cushion);
    Data& wing = panel.Component("KVWing");
    wing["AttachedGroundEffect"] = ".";
    // One half only: the two would overrule each other in a roll.
    wing["evaluateStall"] = sign > 0;
    if (flapped) wing["AttachedFlaps"].Push(AddFlap(parts, *flapped, side, sign));
    if (!spoiler.empty()) wing["AttachedSpoilers"].Push(spoiler);
  }
}

/// `sign` is 1 for the foreplane and -1 for the tailplane.
void AddPlane(const FlightParts& parts, const std::string& name, const std::string& surfaceName, float sign,
              const std::vector<SpeedKey>& angles) {
  const AeroDesign& design = parts.design;
  // The decalage is added to the incidence on the foreplane and taken from it on the tailplane.
  const Quat rotation = Euler(-(design.incidence + sign * design.decalage) * kRadiansToDegrees, 0, 0);
  TemplateNode& panel = AddPanel(parts, name, kForward * (sign * design.planeArm), rotation,
                                 std::sqrt(design.planeArea), design.planeArea);
  // The angle cancels the factor in AddSurface, so the effectiveness is 1 and the tailplane is
  // inverted. The real limit comes from the curve set next, where 0.1 radians becomes a share of
  // about 0.286 at that key's speed.
  Data& surface = AddSurface(parts, panel, surfaceName, "ELEVATOR", sign / kSharePerRadian);
  surface["KeyboardResponse"] = KnotsCurve(angles, kSharePerRadian);
  // A quarter of the shown deflection, 5 degrees.
  surface["MaxTrimDeflectionDegrees"] = kShownDeflection * kTrimShare;
  surface["TrimEffectiveness"] = 1;
}

// Both panels are square and rolled upright. The side panel sits at the neutral point and has no
// control surface; the fin sits finArm behind it and carries the rudder.
void AddFin(const FlightParts& parts) {
  const AeroDesign& design = parts.design;
  const Quat upright = Euler(0, 0, 90);
  AddPanel(parts, "side", {}, upright, std::sqrt(design.sideArea), design.sideArea);
  TemplateNode& fin =
      AddPanel(parts, "fin", -kForward * design.finArm, upright, std::sqrt(design.finArea), design.finArea);
  AddSurface(parts, fin, "rudder", "RUDDER", -design.rudderAngle);
  // Only a single propeller engine blows on the fin.
  if (parts.description.engines.size() > 1 || !parts.description.engines.front().HasPropeller()) return;
  constexpr float kSlipstream = 3;  // m/s at full thrust; more would shake the tail when pushing back.
  // Dividing by the rated thrust makes the wash reach 3 m/s when the engine gives all of it.
  fin.Component("KVPropWash") = Data::Map({{"PropWashSource", parts.root.Component("KVAircraft")["aircraftEngines"][0]},
                                           {"PropWashStrength", kSlipstream / RatedThrust(parts.description)}});
  fin.Component("KVWing")["AttachedPropWash"] = ".";
}

}  // namespace

// Needs a filled design: with zero areas the panel chords would be 0 / 0. Both planes are built
// whether or not the description has such wings.
void AddPanels(const FlightParts& parts) {
  AddWing(parts);
  AddPlane(parts, "foreplane", "foreplane", 1, parts.design.foreplaneAngle);
  AddPlane(parts, "tailplane", "elevator", -1, parts.design.tailplaneAngle);
  AddFin(parts);
}

}  // namespace kv::bake
