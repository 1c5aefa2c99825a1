/*
 * Builds the spinning parts of propellers and rotors, along with their fixed spinners, hubs and
 * masts. Both kinds share one route: Blades lofts a blade from a table of stations and copies it
 * round the z axis, and AddShaft turns the result to the real axis and stores it as a shaft with
 * blades and a blurred disc beneath it. Parts carry the index of their engine or rotor in the
 * description, which also appears in their paths.
 */
#include <cmath>

#include "bake/aircraft/model/aircraft_model.h"

namespace kv::bake {
namespace {

/// A blade's section: fractions of the radius, and degrees of pitch.
struct BladeStation {
  float radius;
  float chord;
  float pitch;
};

const std::vector<BladeStation> kPropellerBlade = {{0.08f, 0.06f, 60}, {0.3f, 0.125f, 42}, {0.55f, 0.15f, 28},
                                                   {0.88f, 0.11f, 18}, {0.97f, 0.07f, 15}, {1, 0.015f, 15}};
const std::vector<BladeStation> kMainRotorBlade = {{0.02f, 0.018f, 0}, {0.14f, 0.018f, 8}, {0.18f, 0.06f, 8},
                                                   {0.93f, 0.06f, 3},  {0.99f, 0.05f, 2},  {1, 0.01f, 2}};
const std::vector<BladeStation> kTailRotorBlade = {{0.03f, 0.06f, 0}, {0.2f, 0.06f, 12}, {0.28f, 0.17f, 12},
                                                   {0.85f, 0.17f, 8}, {0.99f, 0.17f, 8}, {1, 0.05f, 8}};

/// Blades round the z axis, dark with bright tips.
MeshData Blades(const std::vector<BladeStation>& stations, float radius, int count) {
  std::vector<Ring> rings;
  for (const BladeStation& station : stations) {
    // At zero pitch the chord lies in the plane of rotation, and a larger pitch turns it towards
    // the axis. The thickness is 0.16 of the half chord but at least 0.004 of the radius. At
    // radius 1, a chord of 0.15 gives 0.012, while a tip of 0.015 would give 0.0012 and is raised
    // to 0.004.
    const float pitch = station.pitch * kDegreesToRadians, half = station.chord * radius / 2;
    const Vec3 middle(0, station.radius * radius, 0), edge = Vec3(std::cos(pitch), 0, std::sin(pitch)) * half;
    const Vec3 face = Vec3(-std::sin(pitch), 0, std::cos(pitch)) * std::max(half * 0.16f, radius * 0.004f);
    // The section is a diamond, and its first corner is repeated to close the ring.
    rings.push_back({middle - edge, middle + face, middle + edge, middle - face, middle - edge});
  }
  // The last three stations form the bright tip, which on a propeller starts at 0.88 of the
  // radius. The dark part ends on the same ring as the tip begins, so no gap shows between the
  // colours.
  const auto tip = rings.end() - 3;
  MeshData blade = PaintAtlas::Painted(Loft({rings.begin(), tip + 1}), Paint::Dark);
  Append(blade, PaintAtlas::Painted(Tinted(Loft({tip, rings.end()}), {1, 0.82f, 0.2f, 1}), Paint::White));
  MeshData blades;
  for (int i = 0; i < count; ++i) {
    const float angle = 0.5f + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    Append(blades, Placed(blade, Vec3(0), AngleAxis(angle * kRadiansToDegrees, kForward)));
  }
  return blades;
}

/// A shaft that turns about its z axis, with solid blades that fade into a blurred disc.
void AddShaft(AircraftModel& model, bool isRotor, size_t index, Vec3 hub, Quat rotation, const MeshData& blades,
              float radius) {
  const std::string path = kPropellers + (isRotor ? "/rotor_" : "/propeller_") + std::to_string(index);
  const auto add = [&](const std::string& name, Role role, Finish finish, const MeshData& mesh) {
    model.Part(path + name) = {path + name, Placed(mesh, hub, rotation), hub, rotation, finish, role, index, {}};
  };
  // The shaft has no mesh and exists for the other two to hang from. All three share the hub as
  // pivot and the same rotation, so the blades and the disc stay in line.
  add("", isRotor ? Role::RotorShaft : Role::EngineShaft, Finish::Livery, {});
  add("/blades", isRotor ? Role::RotorBlades : Role::EngineBlades, Finish::Livery, blades);
  add("/blur", isRotor ? Role::RotorBlur : Role::EngineBlur, Finish::Blur, PictureDisc(radius * 1.02f, 24));
}

void BuildPropeller(const EngineDescription& engine, size_t index, AircraftModel& model) {
  const float radius = engine.diameter / 2;
  AddShaft(model, false, index, engine.position, Quat(), Blades(kPropellerBlade, radius, engine.blades), radius);
  // The profile is in spinner radii with its nose at +z, so a negative z scale points it backwards
  // for a pusher. It is fixed to the airframe, as a shape that is round about its axis looks much
  // the same when turning.
  const MeshData cone = Revolve({{0, 2}, {0.25f, 1.8f}, {0.62f, 1.15f}, {0.9f, 0.3f}, {1, -0.7f}}, 14);
  const Vec3 scale = Vec3(1, 1, engine.pusher ? -1 : 1) * (engine.spinner / 2);
  model.AddFixed(PaintAtlas::Painted(Placed(cone, engine.position, Quat(), scale),
                                     engine.cowling > 0 ? Paint::Metal : Paint::Accent));
}

void BuildRotor(const RotorDescription& rotor, size_t index, AircraftModel& model) {
  const float radius = rotor.diameter / 2;
  // A tail rotor's axis points away from the centre line on whichever side its hub lies, and to +x
  // if the hub is on the line.
  const Vec3 axis = rotor.tail ? Vec3(rotor.hub.x < 0 ? -1 : 1, 0, 0) : Vec3(0, 1, 0);
  const MeshData blades = Blades(rotor.tail ? kTailRotorBlade : kMainRotorBlade, radius, rotor.blades);
  AddShaft(model, true, index, rotor.hub, LookRotation(axis, {0, 0, 1}), blades, radius);
  // A tail rotor's mast is as long as its hub's distance from the centre line. With the hub at x =
  // -0.3 the axis is -x, and the mast runs 0.3 back to x = 0. A main hub grows with its rotor: a
  // radius of 5 gives 0.05 + 0.12 = 0.17.
  const float hub = rotor.tail ? 0.09f : 0.05f + radius * 0.024f, mast = rotor.tail ? std::abs(rotor.hub.x) : 0.9f;
  const MeshData head = Revolve({{0, hub * 0.55f},
                                 {hub * 0.7f, hub * 0.4f},
                                 {hub, 0},
                                 {hub * 0.3f, -hub * 0.4f},
                                 {hub * 0.3f, -mast * 0.35f},
                                 {hub * 0.75f, -mast * 0.4f},
                                 {hub * 0.45f, -mast * 0.5f},
                                 {hub * 0.5f, -mast}},
                                10);
  model.AddFixed(PaintAtlas::Painted(Placed(head, rotor.hub, LookRotation(axis, {0, 0, 1})), Paint::Metal, 0.55f));
}

}  // namespace

void BuildPropellersAndRotors(const AircraftDescription& aircraft, AircraftModel& model) {
  // Engines without a propeller are skipped but still count, so a propeller on the second engine
  // is number 1 even if the first has none.
  for (size_t i = 0; i < aircraft.engines.size(); ++i) {
    if (aircraft.engines[i].HasPropeller()) BuildPropeller(aircraft.engines[i], i, model);
  }
  for (size_t i = 0; i < aircraft.rotors.size(); ++i) BuildRotor(aircraft.rotors[i], i, model);
}

}  // namespace kv::bake
