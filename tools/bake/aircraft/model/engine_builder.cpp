/*
 * Builds the engines' outsides from turned profiles: nacelles for turbofans, cowlings where one is
 * given, and nozzles for engines with neither fan nor propeller. Fixed pieces join the airframe,
 * and coarser copies of nacelles and nozzles join the distant model. Each fan or nozzle engine
 * also gets a shaft part carrying its index in the description. Turbofans share one chart in the
 * atlas, made by the first and passed on to the others.
 */
#include <cmath>

#include "bake/aircraft/model/aircraft_model.h"

namespace kv::bake {
namespace {

/// A thin blade from the nacelle to the wing above it, or to the fuselage beside it.
MeshData Pylon(const EngineDescription& engine) {
  const float radius = engine.diameter / 2, length = engine.length;
  // Dropping z leaves the direction across the engine's axis. The anchor must be set and must not
  // lie on that axis, or there is no direction to normalize.
  const Vec3 anchor = *engine.pylon, toAnchor = (anchor - engine.position) * Vec3(1, 1, 0);
  const Vec3 outwards = glm::normalize(toAnchor), across = glm::cross(outwards, Vec3(0, 0, 1)) * radius * 0.15f;
  // A closed section that starts and ends at the trailing edge, with `fraction` counted back from
  // the front.
  const auto blade = [&](Vec3 front, float chord) {
    const auto at = [&](float fraction, float width) { return front - Vec3(0, 0, chord * fraction) + across * width; };
    return Ring{at(1, 0), at(0.6f, -1), at(0.12f, -0.9f), at(0, 0), at(0.12f, 0.9f), at(0.6f, 1), at(1, 0)};
  };
  const bool hangs = std::abs(outwards.y) > 0.7f;
  const Vec3 foot = engine.position - Vec3(0, 0, length * 0.2f);
  // The middle section's chord includes this, so its trailing edge lies 0.55 of the engine's
  // length behind the anchor, however far forward the engine hangs. The first section starts
  // inside the nacelle to hide the joint.
  const float reach = foot.z - anchor.z;
  if (!hangs) return Loft({blade(foot + outwards * radius * 0.6f, length * 0.65f), blade(anchor, length * 0.85f)});
  return Loft({blade(foot + outwards * radius * 0.45f, length * 0.85f),
               blade(foot + outwards * radius * 0.98f, reach + length * 0.55f), blade(anchor, length * 0.75f)});
}

void BuildTurbofan(const EngineDescription& engine, size_t index, int sides, int& chart, AircraftModel& model) {
  const float radius = engine.diameter / 2;
  // Round enough at the distance the far level of detail is seen from, and within its budget on six engines.
  const int distantSides = sides > 14 ? 8 : 6;
  // Profiles are fractions: of the radius outwards, and of the length backwards from the engine's
  // position. On an engine 2 m across and 3 m long, {0.985, 0.45} is 0.985 m out and 1.35 m back.
  const auto turned = [&](std::vector<Vec2> profile, int count) {
    for (Vec2& point : profile) point *= Vec2(radius, -engine.length);
    return Placed(Revolve(profile, count), engine.position);
  };
  const MeshData cowl = turned({{0.92f, 0.035f}, {0.975f, 0.12f}, {1, 0.27f}, {0.985f, 0.45f}}, sides);
  if (chart < 0) {
    // A turned row has `sides` + 1 vertices, as the seam is doubled, so this is the first vertex
    // of the second row.
    const Vec2 joint = cowl.uvs[static_cast<size_t>(sides) + 1];
    chart = model.atlas.Add({Paint::Engine, false, cowl, {{joint, {-joint.x, joint.y}}}, 0.6f});
  }
  model.AddFixed(PaintAtlas::OnChart(cowl, chart));
  model.AddFixed(
      PaintAtlas::Painted(turned({{0.78f, 0.035f}, {0.84f, 0}, {0.92f, 0.035f}}, sides), Paint::Metal, 1.1f));
  model.AddFixed(PaintAtlas::Painted(turned({{0.8f, 0.19f}, {0.78f, 0.035f}}, sides), Paint::Metal, 0.6f));
  model.AddFixed(PaintAtlas::Painted(turned({{0.985f, 0.45f}, {0.8f, 0.47f}, {0.72f, 0.66f}, {0.5f, 0.66f}}, sides / 2),
                                     Paint::Rubber));
  model.AddFixed(
      PaintAtlas::Painted(turned({{0.63f, 0.6f}, {0.55f, 0.76f}, {0.38f, 0.9f}}, sides / 2 + 2), Paint::Metal, 0.8f));
  model.AddFixed(PaintAtlas::Painted(turned({{0.38f, 0.9f}, {0.24f, 0.88f}, {0, 1.04f}}, sides / 2 + 2), Paint::Dark));

  // Begins on the cowl's rear edge, {0.985, 0.45}, so the two look like one surface until the
  // sleeve slides back.
  const MeshData sleeve = PaintAtlas::Painted(
      turned({{0.985f, 0.45f}, {0.93f, 0.57f}, {0.83f, 0.69f}, {0.7f, 0.62f}}, sides), Paint::Engine);
  if (engine.reverser) {
    // All sleeves slide alike, so one part serves every engine.
    ModelPart& reversers = model.Part(kAirframe + "/reversers");
    Append(reversers.mesh, sleeve);
    // Set anew for each engine, so the last one's length decides how far all sleeves slide: 0.39 m
    // for 3 m.
    reversers.motions = {{.parameter = "engine_reverse", .toOffset = {0, 0, -engine.length * 0.13f}}};
  } else {
    model.AddFixed(sleeve);
  }
  if (engine.pylon) model.AddFixed(PaintAtlas::Painted(Pylon(engine), Paint::Wing));

  ModelPart& fan = model.Part(kAirframe + "/fan_" + std::to_string(index));
  fan.pivot = engine.position - Vec3(0, 0, engine.length * 0.18f);
  fan.role = Role::EngineShaft;
  fan.index = index;
  MeshData disc = PictureDisc(radius * 0.82f, sides);
  // Lifts the middle vertex into a shallow cone. This must come before Placed, while the disc's
  // centre is still at x = y = 0.
  for (Vec3& point : disc.positions) point.z = point.x == 0 && point.y == 0 ? radius * 0.2f : 0;
  fan.mesh = PaintAtlas::OnCell(Placed(disc, fan.pivot), Cell::Fan);

  // From afar the nacelle keeps its outline, its bright lip, its dark mouth and the pylon that holds it.
  model.AddDistant(
      PaintAtlas::Painted(turned({{0.9f, 0.04f}, {1, 0.3f}, {0.72f, 0.66f}, {0, 1.04f}}, distantSides), Paint::Engine));
  model.AddDistant(PaintAtlas::Painted(turned({{0.8f, 0.05f}, {0.9f, 0.04f}}, distantSides), Paint::Metal));
  model.AddDistant(PaintAtlas::Painted(turned({{0, 0.12f}, {0.8f, 0.05f}}, distantSides), Paint::Dark));
  if (engine.pylon) model.AddDistant(PaintAtlas::Painted(Pylon(engine), Paint::Wing));
}

void BuildNozzle(const EngineDescription& engine, AircraftModel& model) {
  const float radius = engine.diameter / 2, length = engine.length;
  const bool isBell = engine.kind == EngineKind::Rocket;
  // The engine's position is the nozzle's exit, and the profile runs forwards from there, unlike a
  // nacelle's. A rocket's bell narrows towards the front, where other nozzles widen.
  const std::vector<Vec2> outside = {
      {radius * (isBell ? 0.3f : 1.3f), length}, {radius * (isBell ? 0.8f : 1.24f), length * 0.55f}, {radius, 0}};
  constexpr int kPetals = 20;
  MeshData petals = Revolve(outside, kPetals);
  // Light and dark alternate round each row of 21 vertices. The doubled seam vertices, 0 and 20,
  // are both even and match, which needs an even number of petals.
  for (size_t i = 0; i < petals.colors.size(); ++i)
    petals.colors[i] *= Vec4(Vec3(i % (kPetals + 1) % 2 == 0 ? 0.62f : 0.42f), 1);
  const MeshData inside =
      Revolve({{radius, 0}, {radius * 0.92f, 0}, {radius * 0.6f, length * 0.4f}, {0, length * 0.3f}}, kPetals);
  model.AddFixed(PaintAtlas::Painted(Placed(petals, engine.position), Paint::Metal));
  model.AddFixed(PaintAtlas::Painted(Placed(inside, engine.position), Paint::Rubber));
  model.AddDistant(
      PaintAtlas::Painted(Placed(Revolve({outside[0], outside[2], {0, 0}}, 5), engine.position), Paint::Dark));
}

/// The ring round a radial engine, with the cylinders showing in its mouth.
void BuildCowling(const EngineDescription& engine, AircraftModel& model) {
  const float radius = engine.cowling / 2;
  const Vec3 front = engine.position - Vec3(0, 0, 0.1f);
  // In units of the radius, which Placed scales up. The picture of the cylinders sits 0.18 of a
  // radius inside the mouth, just ahead of the ring's inner edge at 0.2.
  const MeshData ring =
      Revolve({{0.74f, -0.2f}, {0.76f, -0.04f}, {0.84f, 0}, {0.94f, -0.1f}, {1, -0.4f}, {1, -1.2f}, {0.8f, -1.2f}}, 24);
  model.AddFixed(PaintAtlas::Painted(Placed(ring, front, Quat(), Vec3(radius)), Paint::Engine));
  model.AddFixed(
      PaintAtlas::OnCell(Placed(PictureDisc(radius * 0.76f, 24), front - Vec3(0, 0, radius * 0.18f)), Cell::Radial));
}

}  // namespace

void BuildEngines(const AircraftDescription& aircraft, AircraftModel& model) {
  // The more engines, the fewer sides each: 24 for up to two, 18 for three or four, 14 beyond. At
  // 14 the distant nacelles also drop from eight sides to six.
  const int sides = aircraft.engines.size() > 4 ? 14 : aircraft.engines.size() > 2 ? 18 : 24;
  // Negative until the first turbofan has added the chart.
  int nacelleChart = -1;
  for (size_t i = 0; i < aircraft.engines.size(); ++i) {
    const EngineDescription& engine = aircraft.engines[i];
    if (engine.kind == EngineKind::Turbofan) BuildTurbofan(engine, i, sides, nacelleChart, model);
    if (engine.cowling > 0) BuildCowling(engine, model);
    if (engine.kind == EngineKind::Turbofan || engine.HasPropeller()) continue;
    BuildNozzle(engine, model);
    // This part gets no mesh here; it marks the pivot and the engine's index. A turbofan's fan
    // part has the same role.
    ModelPart& shaft = model.Part(kAirframe + "/shaft_" + std::to_string(i));
    shaft.pivot = engine.position;
    shaft.role = Role::EngineShaft;
    shaft.index = i;
  }
}

}  // namespace kv::bake
