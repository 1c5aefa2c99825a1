// The missions' boats, ship, stunt bus and missile. Each faces +z and stands on y = 0.

#include "bake/geometry/mesh_shapes.h"
#include "bake/geometry/mesh_tools.h"
#include "bake/plan.h"

namespace kv::bake {
namespace {

// Colours are 0xRRGGBB. These four are shared by several models; kGlass also serves for the
// climbers' legs.
constexpr unsigned kGlass = 0x16222e;
constexpr unsigned kRubber = 0x1b1b1d;
constexpr unsigned kPaint = 0xf2f2ee;
constexpr unsigned kYellow = 0xffc02e;

/// A mesh that is put together from coloured pieces.
struct Model {
  void Add(const MeshData& piece, unsigned color) { Append(mesh, Tinted(piece, Color::Hex(color).ToVec4())); }
  void AddPair(const MeshData& piece, unsigned color) { Add(WithMirrorImage(piece), color); }

  MeshData mesh;
};

/// A band of a hull's side from one height to another, as fractions of the deck's: full amidships, with a raked,
/// pointed bow. `size` is beam, deck height and length.
MeshData HullBand(Vec3 size, float from, float to) {
  constexpr int kStations = 16;
  std::vector<Ring> rings;
  // One half of the hull is lofted through three rings from the top down, then mirrored. AddHull
  // relies on the top ring coming first.
  for (const float level : {to, (from + to) / 2, from}) {
    Ring& ring = rings.emplace_back();
    for (int station = 0; station <= kStations; ++station) {
      const float along = static_cast<float>(station) / kStations;
      // The half width grows from 0.86 at the stern to 1 amidships and closes to 0 at the bow;
      // three quarters along it is still 0.84.
      const float fullness = along < 0.5f ? 0.86f + 0.28f * along : 1 - std::pow(2 * along - 1, 2.6f);
      // Lower levels are narrower and also end earlier at the bow: on a 40 m hull the stem is at z
      // = 20 at deck height and at 17.2 where y = 0.
      const float flare = 0.8f + 0.2f * level;
      ring.emplace_back(size.x / 2 * fullness * flare, size.y * level,
                        size.z * (along * (0.93f + 0.07f * level) - 0.5f));
    }
    // Closes the flat stern to the centre line. The first station is there twice, once for the
    // stern and once for the side.
    ring.insert(ring.begin(), {Vec3(0, ring.front().y, ring.front().z), ring.front()});
  }
  return WithMirrorImage(Loft(rings));
}

void AddHull(Model& model, Vec3 size, unsigned side, unsigned deck) {
  model.Add(HullBand(size, -0.3f, 0.14f), 0x6e2420);
  const MeshData topsides = HullBand(size, 0.14f, 1);
  model.Add(topsides, side);
  // With two halves of three rings each, the first sixth of the points is the top ring of one
  // half: 19 of 114. Its first two belong to the stern, so planks start at 2. A change to the
  // rings in HullBand has to be carried over here.
  for (size_t index = 2; index + 1 < topsides.positions.size() / 6; ++index) {
    const Vec3 aft = topsides.positions[index];
    const Vec3 fore = topsides.positions[index + 1];
    MeshData plank;
    AddQuad(plank, {-fore.x, fore.y, fore.z}, fore, aft, {-aft.x, aft.y, aft.z});
    model.Add(plank, deck);
  }
}

/// A deckhouse with cut corners and a band of windows near its top.
void AddHouse(Model& model, Vec3 floor, Vec3 size, unsigned color) {
  // `grow` pushes the walls outwards, so the window band stands 0.06 proud of them instead of
  // lying in the same plane. The band begins 1.25 below the top, so a house has to be taller than
  // that.
  const auto storey = [&](float grow, float bottom, float top) {
    const float x = size.x / 2 + grow;
    const float z = size.z / 2 + grow;
    const float cut = x * 0.45f;
    return Placed(Extrude({{-x, -z}, {x, -z}, {x, z - cut}, {x - cut, z}, {cut - x, z}, {-x, z - cut}}, bottom, top),
                  floor);
  };
  model.Add(storey(0, 0, size.y), color);
  model.Add(storey(0.06f, size.y - 1.25f, size.y - 0.5f), kGlass);
}

// All sizes go with the height: 6 m gives a crossbar 3.3 m wide at 4.2 m above the foot.
void AddMast(Model& model, Vec3 foot, float height, unsigned color) {
  model.Add(Cylinder(foot, foot + kUp * height, height * 0.045f, height * 0.015f), color);
  model.Add(Box(foot + kUp * (height * 0.7f), Vec3(0.55f, 0.02f, 0.02f) * height), color);
  model.Add(Ellipsoid(foot + Vec3(0, 0.4f, 0.1f) * height, Vec3(height * 0.1f)), kPaint);
}

MeshData PatrolBoat() {
  constexpr unsigned kGrey = 0x707b86;
  Model boat;
  AddHull(boat, {8, 3.2f, 40}, 0x4c5560, 0x39424a);
  // Each floor is the top of what lies below: 3.2 + 2.6 = 5.8, then 5.8 + 2.4 = 8.2 for the mast.
  AddHouse(boat, {0, 3.2f, -2}, {5.6f, 2.6f, 16}, kGrey);
  AddHouse(boat, {0, 5.8f, 1}, {4.6f, 2.4f, 7}, kGrey);
  AddMast(boat, {0, 8.2f, -0.5f}, 6, kGrey);
  boat.Add(Cylinder({0, 5.8f, -6}, {0, 8, -6.6f}, 1.2f, 1), 0x2b3036);
  boat.Add(Ellipsoid({0, 3.8f, 10.5f}, {1.5f, 1.4f, 1.8f}), kGrey);
  boat.Add(Cylinder({0, 4.4f, 11.5f}, {0, 5.2f, 15.5f}, 0.2f, 0.14f), kRubber);
  boat.AddPair(Cylinder({2, 3.9f, -17}, {2, 5, -12}, 0.65f, 0.65f), 0xa3302b);
  return boat.mesh;
}

/// The flight deck is 44 m by 300 m at a height of 16 m.
MeshData Carrier() {
  constexpr unsigned kGrey = 0x8a949e;
  constexpr float kDeck = 16;
  Model ship;
  // The hull rises to 14.5, half a metre into the deck slab that starts at 14, so no gap shows
  // between them.
  AddHull(ship, {38, 14.5f, 304}, 0x737e89, 0x555c64);
  ship.Add(Extrude({{-22, -150},
                    {22, -150},
                    {22, -70},
                    {33, -55},
                    {33, 45},
                    {22, 65},
                    {22, 120},
                    {12, 150},
                    {-12, 150},
                    {-22, 120}},
                   14, kDeck),
           0x3d4249);
  // Paint is a slab 0.08 thick lying on the deck, as a face level with it would flicker.
  const auto paint = [&ship](Vec2 center, Vec2 size, unsigned color) {
    ship.Add(Box({center.x, kDeck + 0.04f, center.y}, {size.x, 0.08f, size.y}), color);
  };
  for (int dash = -6; dash <= 6; ++dash) paint({0, static_cast<float>(dash) * 21}, {0.9f, 12}, kYellow);
  for (const float side : {-1.0f, 1.0f}) {
    paint({side * 17, -12}, {0.7f, 262}, kPaint);
    for (const float x : {4.0f, 8.0f, 12.0f}) paint({side * x, -138}, {2, 16}, kPaint);
    paint({side * 8, -90}, {4, 24}, kPaint);
  }
  AddHouse(ship, {28, kDeck, -5}, {8, 7, 46}, kGrey);
  AddHouse(ship, {28, kDeck + 7, 2}, {9, 3.5f, 24}, kGrey);
  AddHouse(ship, {28, kDeck + 10.5f, 5}, {7, 3.2f, 13}, kGrey);
  AddMast(ship, {28, kDeck + 13.7f, 3}, 16, kGrey);
  ship.Add(Cylinder({28, kDeck + 7, -18}, {28, kDeck + 14, -19}, 3.2f, 2.6f, 12), 0x454b52);
  for (const float z : {-120.0f, -30.0f, 90.0f}) ship.Add(Ellipsoid({-21, 12, z}, {4, 2, 9}), kGrey);
  return ship.mesh;
}

/// The platform on its roof is 12 m by 32 m at a height of 4.2 m.
MeshData Bus() {
  constexpr unsigned kSteel = 0x9aa1a8;
  Model bus;
  // Bands reuse the body's outline, each grown by its own amount, so that no two have walls in the
  // same plane.
  const auto slice = [](float grow, float bottom, float top) {
    const float x = 1.5f + grow;
    const float z = 9 + grow;
    return Extrude({{-x, -z}, {x, -z}, {x, z - 0.5f}, {x - 0.5f, z}, {0.5f - x, z}, {-x, z - 0.5f}}, bottom, top);
  };
  bus.Add(slice(0, 0.45f, 3.5f), kYellow);
  bus.Add(slice(0.03f, 2, 3.05f), kGlass);
  bus.Add(slice(0.04f, 1.3f, 1.55f), 0xc8342c);
  bus.Add(slice(0.08f, 0.4f, 0.7f), kRubber);
  bus.AddPair(Box({0.8f, 1, 9.03f}, {0.4f, 0.25f, 0.1f}), kPaint);
  for (int post = -4; post <= 4; ++post) {
    const float z = static_cast<float>(post) * 1.9f;
    bus.AddPair(Box({1.5f, 2.5f, z}, {0.1f, 1.1f, 0.2f}), kYellow);
    // Every second post carries a strut that leans outwards to the platform's underside at y = 4.
    // The factor 1.9 spreads them lengthwise: the last runs from z = 7.6 to 14.4, within the
    // platform's half length of 16.
    if (post % 2 == 0) bus.AddPair(Cylinder({1.5f, 1.7f, z}, {5.5f, 4, z * 1.9f}, 0.08f, 0.08f, 6), kSteel);
  }
  bus.Add(Box({0, 3.75f, 0}, {2.4f, 0.5f, 22}), kSteel);
  bus.Add(Box({0, 4.1f, 0}, {12, 0.2f, 32}), 0x34383e);
  bus.AddPair(Box({5.7f, 4.21f, 0}, {0.45f, 0.04f, 32}), kYellow);
  for (int dash = -2; dash <= 2; ++dash)
    bus.Add(Box({0, 4.21f, static_cast<float>(dash) * 6}, {0.35f, 0.04f, 2.8f}), kPaint);
  return bus.mesh;
}

// Centred on its axle, which runs along x, and not stood on the ground. The five-sided hub stands
// out 2 cm on each side of the tyre.
MeshData BusWheel() {
  Model wheel;
  wheel.Add(Cylinder({-0.22f, 0, 0}, {0.22f, 0, 0}, 0.62f, 0.62f, 16), kRubber);
  wheel.Add(Cylinder({-0.24f, 0, 0}, {0.24f, 0, 0}, 0.36f, 0.36f, 5), 0xc9cdd2);
  return wheel.mesh;
}

MeshData Missile() {
  Model missile;
  missile.Add(Revolve({{0, 1.9f}, {0.09f, 1.7f}, {0.14f, 1.3f}}, 10), 0xa3302b);
  // Starts where the nose ends, at radius 0.14 and z = 1.3; the two profiles have to change
  // together.
  missile.Add(Revolve({{0.14f, 1.3f}, {0.14f, -1.6f}, {0, -1.6f}}, 10), kPaint);
  // Each plate reaches across the axis to both sides, so two of them make four fins.
  for (const float roll : {45.0f, 135.0f}) {
    missile.Add(Placed(Extrude({{0, -0.7f}, {0.5f, -1.55f}, {-0.5f, -1.55f}}, -0.015f, 0.015f), {}, Euler(0, 0, roll)),
                0x707b86);
  }
  return missile.mesh;
}

/// Three people waving beside a tent. Their legs reach below the ground, so that they stand on a slope too.
MeshData Climbers() {
  Model party;
  party.Add(Ellipsoid({-3.5f, 0, 1}, {1.6f, 1.5f, 2.2f}, 8), kYellow);
  const std::pair<Vec3, unsigned> people[] = {
      {{0, 0, 0}, 0xd8322a}, {{1.4f, 0, -1}, 0x1f6fd0}, {{-1, 0, -1.6f}, 0xff7a1a}};
  for (const auto& [feet, suit] : people) {
    Model person;
    person.AddPair(Cylinder({0.2f, -0.6f, 0}, {0.12f, 1, 0}, 0.13f, 0.15f, 6), kGlass);
    person.Add(Ellipsoid({0, 1.25f, 0}, {0.32f, 0.45f, 0.25f}, 8), suit);
    person.AddPair(Cylinder({0.22f, 1.45f, 0}, {0.65f, 2.1f, 0}, 0.1f, 0.08f, 6), suit);
    person.Add(Ellipsoid({0, 1.8f, 0}, Vec3(0.16f), 8), kPaint);
    // Appended directly, as the person is coloured already. The place also sets the heading: x =
    // 1.4 turns by 56 degrees, x = -1 by -40.
    Append(party.mesh, Placed(person.mesh, feet, Euler(0, 40 * feet.x, 0)));
  }
  return party.mesh;
}

void PlanVehicles(Plan& plan) {
  plan.push_back({"vehicles", {"tools/bake/vehicles", "tools/bake/geometry"}, [](Output& output) {
                    // The name becomes the resource's file name, so a new model needs its function
                    // and one entry here.
                    const std::pair<const char*, MeshData (*)()> models[] = {
                        {"boat", PatrolBoat},    {"carrier", Carrier}, {"bus", Bus},
                        {"bus_wheel", BusWheel}, {"missile", Missile}, {"climbers", Climbers}};
                    for (const auto& [name, make] : models) {
                      output.WriteResource("meshes/vehicles/" + std::string(name) + ".glb", make().Encode());
                    }
                  }});
}

KV_BAKE_STEP(PlanVehicles);

}  // namespace
}  // namespace kv::bake
