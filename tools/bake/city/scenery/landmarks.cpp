/*
 * Builds the city's landmarks, bridges, piers and anchored boats as Structures. Landmarks and
 * boats are modelled around the origin and then placed with a position, a heading and, for boats,
 * a scale; bridges and piers are built directly in map coordinates. The landscape supplies the
 * ground's height and the signed distance to the shore. Piers and boats are scattered by
 * generators seeded from the description's name or position, so the same input gives the same
 * scene.
 */
#include "bake/city/scenery/landmarks.h"

#include "bake/city/land/palette.h"
#include "bake/city/scenery/craft.h"
#include "bake/geometry/mesh_shapes.h"
#include "world/streaming/ground/scatter_mesh.h"

namespace kv::bake {
namespace {

using Walls = Structure::Walls;
using Shape = LandmarkDescription::Shape;

constexpr Vec3 kLimestone = Rgb(0xd2c9b6), kSteel = Rgb(0xc4c9cf), kRoof = Rgb(0x77756f);
constexpr unsigned kWarningRed = 0xff3020;

Strip Plot(float width, float length) { return {{}, {0, 1}, length, width}; }

/// A round shape from its (radius, height) profile, given from the top down.
MeshData Turned(const std::vector<Vec2>& profile, int sides) {
  // Revolve turns its profile about the z axis; the rotation by -90 degrees stands that axis
  // upright, so that the second number becomes a height.
  return Placed(Revolve(profile, sides), {}, Euler(-90, 0, 0));
}

void AddSpire(Structure& tower, float bottom, float top, float radius) {
  tower.Add(Cylinder(kUp * bottom, kUp * top, radius, radius * 0.3f, 6), kSteel);
  tower.AddLight(kUp * top, kWarningRed, 7);
}

/// Tiers as (width, length, share of the height).
Structure SteppedTower(float height, std::initializer_list<Vec3> tiers, Vec3 colour) {
  Structure tower;
  // The tiers all start at the ground and stand inside one another, so each must be narrower and
  // taller than the one before to show. At a height of 400 m, a share of 0.05 gives a tier of 20
  // m.
  for (const Vec3& tier : tiers)
    tower.AddBlock(Plot(tier.x, tier.y), 0, tier.z * height, Walls::Windows, colour, kRoof);
  return tower;
}

/// A square base whose corners are cut away until a smaller, turned square is left at the top.
Structure Obelisk(float height) {
  constexpr float kHalf = 31;
  const float podium = height * 0.1f, roof = height * 0.77f;
  const Vec3 glass = Rgb(0x86a9c4);
  Structure tower;
  tower.AddBlock(Plot(2 * kHalf, 2 * kHalf), 0, podium, Walls::Glass, glass, kRoof);
  MeshData shaft;
  const auto facet = [&](Vec3 a, Vec3 b, Vec3 c) {
    // The order of the corners decides which way the facet faces. `across` is the horizontal
    // direction within it, along which the windows are counted.
    const Vec3 normal = Normalized(Cross(b - a, c - a)), across = Normalized(Cross(normal, kUp));
    const auto corner = [&](Vec3 at) {
      // Metres divided by the window pitch give windows, and divided by the windows in the facade
      // picture give its repeats. Windows thus keep their size on every facet, and the negative
      // height makes the picture run downwards.
      return MeshVertex{at, normal, Vec2(Dot(at, across), -at.y) / kWindowPitch / kFacadeWindows, Vec4(glass, 0)};
    };
    AddPolygon(shaft, std::array{corner(a), corner(b), corner(c)});
  };
  Ring top;
  for (int side = 0; side < 4; ++side) {
    // Each side has two triangles: one standing on the podium's edge and one standing on its
    // corner, upside down. The second ends at (kHalf, roof, 0), which is the next side's apex, so
    // the facets close into a shaft.
    const Quat turn = Euler(0, 90 * static_cast<float>(side), 0);
    const Vec3 apex = turn * Vec3(0, roof, kHalf), corner = turn * Vec3(kHalf, podium, kHalf);
    facet(apex, turn * Vec3(-kHalf, podium, kHalf), corner);
    facet(corner, turn * Vec3(kHalf, roof, 0), apex);
    top.push_back(apex);
  }
  // These vertices already carry their normals, colours and window coordinates, so the shaft is
  // appended directly, and has to go into both meshes.
  Append(tower.mesh, shaft);
  Append(tower.solid, shaft);
  // The four apexes form the roof, a square turned by 45 degrees with sides of about 44 m.
  tower.AddSolid(Cap(top, kUp), kRoof);
  tower.Add(Cylinder(kUp * roof, kUp * (roof + 7), 17, 19, 10), kSteel);
  AddSpire(tower, roof, height, 3.2f);
  return tower;
}

Structure Statue(float height) {
  constexpr Vec3 kCopper = Rgb(0x7fbba4);
  Structure statue;
  constexpr int kPoints = 22;
  std::vector<Vec2> star;
  star.reserve(kPoints);
  // Points alternate between radii of 50 and 36 m, which makes a star of eleven tips. The number
  // of points must stay even, or two long ones would meet where the outline closes.
  for (int point = 0; point < kPoints; ++point)
    star.push_back(DirectionOf(static_cast<float>(point) * 360 / kPoints) * (point % 2 == 0 ? 50.0f : 36.0f));
  statue.AddSolid(Extrude(star, -3, 9), Rgb(0xaaa292));
  statue.AddBlock(Plot(28, 28), 9, 19, Walls::Plain, kLimestone, kLimestone);
  statue.AddSolid(
      Placed(Turned({{0, 47}, {9, 47}, {9, 47}, {10, 43}, {8.5f, 41}, {12.5f, 19}}, 4), {}, Euler(0, 45, 0)),
      kLimestone);
  statue.AddSolid(Turned({{0, 77}, {1.6f, 76}, {4.4f, 73.5f}, {4.2f, 65}, {5, 55}, {5.8f, 47}}, 8), kCopper);
  statue.Add(Ellipsoid({0, 78.6f, 0.3f}, {2, 2.7f, 2.2f}, 8), kCopper);
  // Seven rays fan out from the brow, 25 degrees apart.
  for (float angle = -75; angle <= 75; angle += 25) {
    const Vec3 ray = Euler(0, 0, angle) * kUp, brow(0, 80, 0.8f);
    statue.Add(Cylinder(brow + ray * 1.5f, brow + ray * 5.2f, 0.45f, 0.05f, 4), kCopper);
  }
  statue.Add(Cylinder({3.4f, 73, 0}, {5, 88, 1}, 1.9f, 0.9f, 6), kCopper);
  statue.Add(Cylinder({5, 88, 1}, {5, 90, 1}, 0.7f, 1.7f, 6), kCopper);
  statue.Add(Ellipsoid({5, 91.4f, 1}, {1, 1.7f, 1}, 6), Rgb(0xffd24a));
  statue.Add(Placed(Box({}, {1, 7.2f, 4.1f}), {-5.2f, 69, 1.6f}, Euler(0, 0, 14)), kCopper);
  statue.AddLight({5, 91.4f, 1}, 0xffc850, 8);
  Structure scaled;
  // The parts above are written for a statue of 93 m, the top of the flame. A height of 186 m
  // therefore doubles everything, its base included.
  scaled.Place(statue, {}, 0, height / 93);
  return scaled;
}

Structure Stupa(float height) {
  Structure stupa, scaled;
  // The model is 1 unit high, so the scale is the height itself. The base reaches from -0.38 to
  // 0.18, and its sunken part covers the gap that sloping ground would leave.
  stupa.AddSolid(Box({0, -0.1f, 0}, {1.1f, 0.56f, 1.1f}), Vec3(0.93f));
  stupa.AddSolid(Turned({{0, 0.55f}, {0.25f, 0.5f}, {0.41f, 0.36f}, {0.45f, 0.18f}}, 12), Vec3(0.96f));
  stupa.Add(Box({0, 0.6f, 0}, {0.2f, 0.14f, 0.2f}), Rgb(0xe0b040));
  stupa.Add(Cylinder({0, 0.67f, 0}, kUp, 0.1f, 0.01f), Rgb(0xe0b040));
  scaled.Place(stupa, {}, 0, height);
  return scaled;
}

Structure HelipadTower(float height) {
  Structure tower;
  tower.AddBlock(Plot(46, 46), 0, height, Walls::Glass, Rgb(0x5f819c), Rgb(0x5a5c60));
  // Boxes are centred on the roof, so half of their lift shows: 0.16 m puts the letter 0.08 m up,
  // above the green disc at 0.05 m and the yellow one at 0.02 m. The different heights keep the
  // layers from flickering through one another.
  const auto paint = [&](Vec2 at, Vec2 size, float lift, Vec3 colour) {
    tower.Add(Box(Raised(at, height), {size.x, lift, size.y}), colour);
  };
  tower.Add(Cylinder(kUp * height, kUp * (height + 0.02f), 17, 17, 24), Rgb(0xf0c020));
  tower.Add(Cylinder(kUp * height, kUp * (height + 0.05f), 15.5f, 15.5f, 24), Rgb(0x2f6b4c));
  for (const float x : {-4.0f, 4.0f}) paint({x, 0}, {1.8f, 14}, 0.16f, Vec3(0.95f));
  paint({}, {8, 1.8f}, 0.16f, Vec3(0.95f));
  for (const Vec2& corner : Plot(44, 44).Corners()) tower.AddLight(Raised(corner, height + 0.4f), 0x40ff70, 2.5f);
  return tower;
}

Structure Model(Shape shape, float height) {
  Structure model;
  switch (shape) {
    case Shape::none: break;
    // The ships have fixed dimensions, so `height` has no effect on them.
    case Shape::liner: return Liner();
    case Shape::freighter: return Freighter();
    case Shape::statue: return Statue(height);
    case Shape::obelisk: return Obelisk(height);
    case Shape::stupa: return Stupa(height);
    case Shape::helipad: return HelipadTower(height);
    // The mast starts 3 m below the ground, so a slope doesn't leave its foot hanging.
    case Shape::mast: AddSpire(model, -3, height, 1.6f); break;
    case Shape::needle:
      model.AddBlock(Plot(30, 30), 0, height, Walls::Windows, Rgb(0xdfe3e6), kRoof);
      model.AddLight(kUp * (height + 1), kWarningRed, 7);
      break;
    case Shape::stepped:
      model = SteppedTower(
          height,
          {{126, 58, 0.05f}, {96, 52, 0.19f}, {76, 47, 0.26f}, {58, 42, 0.6f}, {48, 35, 0.68f}, {36, 27, 0.725f}},
          kLimestone);
      // The crown begins at 0.725, where the last tier ends, and the spire begins a little inside
      // the crown. At 400 m the crown spans 290 to 348 m and the spire 344 to 400 m.
      model.AddSolid(
          Turned({{0, height * 0.87f}, {5.5f, height * 0.85f}, {6, height * 0.77f}, {12, height * 0.725f}}, 8), kSteel);
      AddSpire(model, height * 0.86f, height, 2.2f);
      // The lamps hang 2 m and 1.5 m outside the walls of the top tier, which shows between 0.68
      // and 0.725 of the height.
      for (const Vec2& corner : Plot(40, 30).Corners()) model.AddLight(Raised(corner, height * 0.71f), 0xbcd8ff, 24);
      break;
    case Shape::crowned:
      model = SteppedTower(height, {{60, 60, 0.18f}, {46, 44, 0.33f}, {33, 33, 0.68f}, {27, 27, 0.74f}}, Rgb(0xcfcdc8));
      model.AddSolid(
          Turned({{1.5f, height * 0.9f}, {5, height * 0.86f}, {11, height * 0.81f}, {15.5f, height * 0.74f}}, 8),
          Rgb(0xe8ecf0));
      AddSpire(model, height * 0.89f, height, 1.7f);
      model.AddLight(kUp * (height * 0.82f), 0xfff4dc, 34);
      break;
  }
  return model;
}

/// The deck of a bridge, by the share of the way across it.
struct Span {
  Strip strip;
  float fromHeight, toHeight, deckHeight;

  Vec3 At(float share, float right = 0) const {
    // The ramp starts before the bank, so the road already climbs at its end instead of starting
    // level; there the ramp is at about 0.2, which InverseLerp takes back to 0. From 0.3 to 0.7
    // the deck is level, so the change from one bank's height to the other's at 0.5 makes no step.
    const float bank = share < 0.5f ? fromHeight : toHeight, rise = Ramp(-0.12f, 0.3f, std::min(share, 1 - share));
    return Raised(strip.At((share - 0.5f) * strip.length, right), Lerp(bank, deckHeight, InverseLerp(0.2f, 1, rise)));
  }
};

void AddSuspension(Structure& structure, const Span& span, const BridgeDescription& bridge) {
  constexpr float kTowerAt = 0.24f;
  constexpr int kCableSteps = 26;
  // The legs grow with the tower: 200 m gives 12 m.
  const float half = span.strip.width / 2, leg = bridge.towerMetres * 0.045f + 3;
  const Vec3 colour(bridge.colour.ToVec4());
  for (const float share : {kTowerAt, 1 - kTowerAt}) {
    for (const float side : {-half, half}) {
      structure.AddBlock({OnMap(span.At(share, side * 1.15f)), span.strip.direction, leg * 1.3f, leg}, 0,
                         bridge.towerMetres, Walls::Plain, colour, colour);
      structure.AddLight(Raised(OnMap(span.At(share, side)), bridge.towerMetres + 2), kWarningRed, 5);
    }
    // Two crossbeams, one just under the top and one 62% of the way up from the deck: about 147 m
    // for a deck at 60 m and towers of 200 m.
    for (const float height : {bridge.towerMetres - leg * 0.7f, Lerp(bridge.deckMetres, bridge.towerMetres, 0.62f)}) {
      structure.AddBeam(Raised(OnMap(span.At(share, -half)), height), Raised(OnMap(span.At(share, half)), height), leg,
                        colour);
    }
  }
  for (const float side : {-half, half}) {
    std::vector<Vec3> cable;
    for (int step = 0; step <= kCableSteps; ++step) {
      // Six steps climb to each tower; the rest hang between the two.
      const int fromEnd = std::min(step, kCableSteps - step);
      const float climb = static_cast<float>(fromEnd) / 6,
                  hang = static_cast<float>(fromEnd - 6) / (kCableSteps / 2.0f - 6);
      const float out = fromEnd <= 6 ? Lerp(0.04f, kTowerAt, climb) : Lerp(kTowerAt, 0.5f, hang);
      const Vec3 deck = span.At(step == fromEnd ? out : 1 - out, side);
      // Both curves meet at the tower's top, at `fromEnd` 6. From there a parabola falls to 3 m
      // above the deck at mid-span, while the outer part climbs from 3 m above the deck near the
      // bank.
      cable.push_back(Raised(
          OnMap(deck), Lerp(deck.y + 3, bridge.towerMetres, fromEnd <= 6 ? std::pow(climb, 1.4f) : Square(1 - hang))));
      structure.AddBeam(deck, cable.back(), 0.6f, colour);
      structure.AddLight(cable.back(), 0xe4f0ff, 4);
    }
    structure.Add(Tube(cable, Vec2(0.9f + bridge.towerMetres * 0.005f), 3, kUp), colour);
  }
}

}  // namespace

Structure BuildLandmark(const LandmarkDescription& landmark, const Landscape& land) {
  Structure placed;
  // The ground's height is taken at the landmark's own point alone, so the whole model stands
  // level at that height.
  placed.Place(Model(landmark.shape, landmark.heightMetres), Raised(landmark.at.at, land.SurfaceHeight(landmark.at.at)),
               landmark.headingDegrees);
  return placed;
}

Structure BuildBridge(const BridgeDescription& bridge, const Landscape& land) {
  constexpr int kSections = 20;
  // Towers make it a suspension bridge, 30 m wide with girders of 6 m; without them it is 11 m
  // wide and 1.5 m deep.
  const bool suspended = bridge.towerMetres > 0;
  const Span span{Strip::Between(bridge.from.at, bridge.to.at, suspended ? 30 : 11), land.SurfaceHeight(bridge.from.at),
                  land.SurfaceHeight(bridge.to.at), bridge.deckMetres};
  const Vec3 colour(bridge.colour.ToVec4()), depth = kDown * (suspended ? 6.0f : 1.5f);
  const float half = span.strip.width / 2;
  Structure structure;
  MeshData road, girders;
  for (int section = 0; section < kSections; ++section) {
    const float from = static_cast<float>(section) / kSections, to = from + 1.0f / kSections;
    // The corners go round the section, far left, far right, near right, near left. The quads
    // below take them in orders that turn the road up and the girders outwards and down.
    const Vec3 a = span.At(to, -half), b = span.At(to, half), c = span.At(from, half), d = span.At(from, -half);
    AddQuad(road, a, b, c, d);
    AddQuad(girders, a, d, d + depth, a + depth);
    AddQuad(girders, c, b, b + depth, c + depth);
    AddQuad(girders, d + depth, c + depth, b + depth, a + depth);
    structure.AddLight(span.At(from) + kUp * 6.0f, 0xffc070, 5);
    // A plain bridge has a pier at each section. A suspended one has them near the banks, at
    // shares up to 0.15 and from 0.85, and leaves the span between the towers open.
    if (!suspended || std::abs(from - 0.5f) > 0.32f)
      structure.AddBeam(Horizontal(span.At(from)), span.At(from) + depth, half * 0.5f, colour);
  }
  structure.Add(road, Rgb(kTaxiwayColour));
  structure.Add(girders, colour);
  if (suspended) AddSuspension(structure, span, bridge);
  return structure;
}

Structure BuildWaterfront(const AreaDescription& waterfront, const Landscape& land) {
  const std::vector<Vec2>& path = waterfront.path.points;
  Generator random(StableHash(waterfront.name));
  Structure piers;
  // A path of fewer than two points yields no piers.
  for (size_t index = 1; index < path.size(); ++index) {
    const Strip stretch = Strip::Between(path[index - 1], path[index], 0);
    // The path must be drawn with the water on its right, or the piers would point inland.
    const Vec2 seawards = RightOf(stretch.direction);
    // The area's width serves as the spacing: 60 m puts the piers 42 to 90 m apart. It must be
    // above 0 for the loop to advance.
    for (float along = -stretch.length / 2; along < stretch.length / 2;
         along += waterfront.widthMetres * random.Range(0.7f, 1.5f)) {
      Vec2 foot = stretch.At(along, 0);
      // Shore is positive on land and negative on water, so each step moves the foot towards the
      // waterline from either side. Where the coast runs at an angle to the path one step falls
      // short, hence the repeats.
      for (int step = 0; step < 8; ++step) foot += seawards * land.Shore(foot);
      const Strip pier =
          Strip::Between(foot - seawards * 25.0f, foot + seawards * random.Range(110, 210), random.Range(24, 42));
      // Skips a pier whose foot didn't settle within 10 m of the shore, or whose head isn't at
      // least 70 m out, as in a narrow inlet.
      if (std::abs(land.Shore(foot)) > 10 || land.Shore(pier.At(pier.length / 2, 0)) > -70) continue;
      piers.AddBlock(pier, 0, 2.5f, Walls::Plain, Rgb(0x5a554e), Pick({0x8a8880, 0x7a7870, 0x64784a}, random));
      if (random.Value() < 0.55f) {
        // The shed keeps 4 m from the pier's edges and starts at 2.5 m, the pier's top.
        piers.AddBlock(pier.Grown(-4), 2.5f, 10, Walls::Windows, Rgb(0xb8b4a8),
                       Pick({0x9aa4a8, 0x5f8078, 0xb4b2ac, 0x56708a}, random));
      }
      piers.AddLight(Raised(pier.At(pier.length / 2, 0), 8), 0xffdca8, 5);
    }
  }
  return piers;
}

Structure BuildAnchorage(const SpotDescription& anchorage, const Landscape& land) {
  constexpr int kTriesPerBoat = 12;
  const Structure models[] = {Yacht(true), Yacht(false)};
  // The seed comes from the position, so moving an anchorage also rearranges its boats.
  Generator random(StableHash(Data(anchorage.at.at).Dump()));
  Structure boats;
  // The limit on tries ends the search where there is little open water: 5 boats get at most 60
  // tries, and fewer may be placed.
  for (int tries = 0, placed = 0; placed < anchorage.boats && tries < anchorage.boats * kTriesPerBoat; ++tries) {
    const Vec2 point = anchorage.at.at + random.InsideUnitCircle() * anchorage.radiusMetres;
    // Drops points on land or within 50 m of the shore.
    if (land.Shore(point) > -50) continue;
    // At anchor they all lie head to the wind.
    const float heading = 80 + random.Range(-20, 20), scale = random.Range(0.8f, 1.5f);
    // Sailing and motor boats alternate. Boats 1, 9, 17 and so on are motor boats at three times
    // the size, 45 m long.
    boats.Place(models[placed % 2], Raised(point, 0), heading, placed % 8 == 1 ? 3 : scale);
    ++placed;
  }
  return boats;
}

}  // namespace kv::bake
