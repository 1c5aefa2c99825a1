// The three stands under the open sky: an airport's apron, a desert air base, and an island airstrip.

#include "bake/city/land/noise.h"
#include "bake/city/scenery/craft.h"
#include "bake/environment/paint.h"
#include "bake/menus/menu_set.h"

namespace kv::bake {
namespace {

using Shape = ScatterItem::Shape;
using Walls = Structure::Walls;

constexpr unsigned kYellow = 0xf2bc2e, kWhitePaint = 0xeeeeea, kRed = 0xc8402f;
/// The way that the aircraft faces on every stand.
const Vec2 kNose = DirectionOf(215);

// A rectangle centred on (x, z). Its strip runs north, so `depth` is the strip's length and goes
// before `width`.
Strip Plot(float x, float z, float width, float depth) { return {{x, z}, {0, 1}, depth, width}; }

/// Ranges on the horizon, coloured from their feet to their crests.
MeshData Mountains(float height, unsigned foot, unsigned crest, uint32_t seed) {
  return Fan(1500, 6000, 22, [=](MeshVertex& vertex) {
    const Vec2 place = OnMap(vertex.position);
    // 0 at the inner edge, 1500 m out, and at full strength from 4200 m, so the ranges swell out
    // of the plain instead of starting as a wall. The 3 m taken off below sink that edge under the
    // flat ground.
    const float rise = Ramp(1500, 4200, Length(place)) * RidgedNoise(place / 1900.0f, 5, seed);
    vertex.position.y = height * rise * (0.75f + 0.6f * Noise(place / 2600.0f, seed + 1)) - 3;
    vertex.color = Vec4(Lerp(Rgb(foot), Rgb(crest), rise * 1.4f + 0.3f * Noise(place / 300.0f, seed)), 1);
  });
}

/// A barrel roof over a plot that runs north, closed at its south end.
void AddVault(Structure& structure, Vec3 foot, Vec3 size, unsigned roof, unsigned end) {
  // Half an ellipse in 19 points, from x = -0.5 over the crown at y = 1 to x = 0.5. So `size`
  // holds the full width, the height and the length, and `foot` is the middle of the plot: 27 by
  // 9.5 reaches 13.5 m to each side and 9.5 m up.
  Ring north, south;
  for (float angle = -90; angle <= 90; angle += 10) {
    const Vec2 along = DirectionOf(angle);
    south.push_back(foot + Vec3(along.x / 2, along.y, -0.5f) * size);
    north.push_back(foot + Vec3(along.x / 2, along.y, 0.5f) * size);
  }
  structure.Add(Loft({north, south}), Rgb(roof));
  structure.Add(Cap(south, -kForward), Rgb(end));
}

Structure Tower(float height, unsigned colour) {
  Structure tower;
  const auto drum = [&](float from, float to, float lower, float upper, unsigned paint) {
    tower.Add(Cylinder(kUp * from * height, kUp * to * height, lower * height, upper * height, 12), Rgb(paint));
  };
  drum(0, 0.76f, 0.075f, 0.05f, colour);
  drum(0.76f, 0.85f, 0.05f, 0.125f, colour);
  drum(0.85f, 0.95f, 0.11f, 0.135f, 0x1f4a66);
  drum(0.95f, 1, 0.15f, 0.1f, colour);
  tower.AddLight(kUp * height * 1.02f, 0xff3020, 3);
  return tower;
}

void AddTerminal(MenuSet& set) {
  constexpr unsigned kTails[] = {0xd8452f, 0x1f6fc0, 0x18a07a, 0xf0a020, 0x6a3fb0};
  Structure& built = set.built;
  built.AddBlock(Plot(-120, 190, 520, 40), 0, 5, Walls::Plain, Rgb(0x8d939a), Rgb(0x8d939a));
  built.AddBlock(Plot(-120, 190, 520, 44), 5, 19, Walls::Glass, Rgb(0x4f8db4), Rgb(0xd8dce0));
  for (int gate = 0; gate < 10; ++gate) {
    // Ten bays of 52 m, centred from -354 to 114, cover the block from -380 to 140 edge to edge.
    const float x = -354 + 52 * static_cast<float>(gate);
    AddVault(built, {x, 20, 188}, {52, 8, 56}, 0xf0f2f4, 0x78aecb);
    built.Add(Box({x, 19.5f, 188}, {52, 1.2f, 58}), Rgb(0xf0f2f4));
    built.AddBeam({x + 26, 0, 161}, {x + 26, 19, 161}, 1, Rgb(0xf0f2f4));
    // Starts at the block's south face, z = 190 - 44 / 2 = 168, and slopes down towards the parked
    // aircraft.
    built.AddBeam({x - 14, 6, 168}, {x - 4, 4.6f, 152}, 3, Rgb(0xb9c0c8));
    built.AddBeam({x - 6, 0, 155}, {x - 6, 4, 155}, 0.8f, Rgb(0x40454c));
    set.PaintLine({{x, 92}, {x, 160}}, 0.5f, kYellow);
    if (gate % 3 != 1) built.Place(ParkedAirliner(Rgb(kTails[gate % 5])), {x, 0, 138}, 0, 1.1f);
    built.Place(ServiceVehicle(gate % kServiceVehicleKinds), {x + 17, 0, 118}, 30 * static_cast<float>(gate));
    if (gate % 2 == 0) set.AddMast({x + 26, 108}, 30);
  }
  built.Place(Tower(72, 0xe6e8ea), {92, 0, 250}, 0);
}

void AddSkyline(MenuSet& set) {
  Generator random(8);
  for (int tower = 0; tower < 60; ++tower) {
    const float along = random.Range(-1, 1);
    // Towers peak towards the middle: up to 130 + 170 = 300 m at `along` = 0, but 172.5 m at 0.5
    // and 130 m at either end.
    const float height = random.Range(60, 130) + 170 * Square(1 - std::abs(along)) * random.Value();
    const Vec3 colour = Lerp(Rgb(0x6c93b4), Rgb(0xd2cec4), random.Value());
    set.built.AddBlock(
        {{-330 + along * 520, random.Range(1150, 1450)}, DirectionOf(25), random.Range(28, 48), random.Range(28, 48)},
        0, height, tower % 2 == 0 ? Walls::Glass : Walls::Windows, colour, colour);
  }
}

void AddShelter(MenuSet& set, Vec3 foot, float heading) {
  Structure shelter;
  AddVault(shelter, {}, {27, 9.5f, 30}, 0xb59f78, 0xc2b08c);
  // Each vault reaches further south than the one around it, to z = -15, -15.8 and -15.9, so the
  // dark mouth shows in front of the frame rather than being buried or flickering in a shared
  // plane.
  AddVault(shelter, {0, 0, -15}, {23, 8.2f, 1.6f}, 0x8f8468, 0x8f8468);
  AddVault(shelter, {0, 0, -15.5f}, {20, 7, 0.8f}, 0x23262a, 0x23262a);
  for (const float side : {-1.0f, 1.0f}) {
    for (float x = 4.5f; x < 9; x += 1.1f) {
      // The height of the mouth's arch, 10 m to a side and 7 m high, at the panel's outer edge, so
      // no corner pokes out above it: 6.06 m at x = 4.5 and 2.39 m at 8.9. The loop's bound keeps
      // the root's argument positive.
      const float top = 7 * std::sqrt(1 - Square((x + 0.5f) / 10));
      shelter.Add(Box({side * x, top / 2, -16.1f}, {1, top, 0.3f}), Rgb(0x5e6a52));
    }
  }
  shelter.AddLight({0, 7.6f, -16.4f}, 0xffd9a0, 2);
  set.built.Place(shelter, foot, heading);
}

Structure ArmyTruck() {
  constexpr unsigned kOlive = 0x56613f;
  Structure truck;
  truck.Add(Box({0, 1.7f, 2}, {2.3f, 1.7f, 1.7f}), Rgb(kOlive));
  // 2 cm wider than the cab on each side and 3 cm proud of its front, so that the dark band shows
  // as windows.
  truck.Add(Box({0, 2.1f, 2.1f}, {2.34f, 0.6f, 1.56f}), Rgb(0x18232c));
  truck.Add(Box({0, 1.3f, 3.3f}, {2, 0.9f, 1.2f}), Rgb(kOlive));
  truck.Add(Box({0, 1.45f, -1.3f}, {2.4f, 1.1f, 4.6f}), Rgb(kOlive));
  AddVault(truck, {0, 2, -1.3f}, {2.4f, 1.2f, 4.6f}, 0x7b7c56, 0x30342a);
  for (const float z : {-2.6f, -1.3f, 2.9f})
    truck.Add(Cylinder({-1.25f, 0.55f, z}, {1.25f, 0.55f, z}, 0.55f, 0.55f, 10), Rgb(0x1b1b1d));
  return truck;
}

/// Metres from the airstrip's island out to sea; negative on land.
float Offshore(Vec2 place) {
  // With no noise the shore lies at z = 58 for x = 0 and at 28 for x = 100. West of 0 the squared
  // term bends it north, to 162 at x = -200. The slope makes the result a measure rather than an
  // exact distance.
  return place.y - 58 + 0.3f * place.x - 0.0011f * Square(std::min(place.x, 0.0f)) + 12 * Noise(place / 70.0f, 2);
}

Structure Lighthouse() {
  Structure light;
  light.Add(Ellipsoid({}, {22, 6, 14}, 9), Rgb(0x77705f));
  light.Add(Ellipsoid({16, 0, -4}, {12, 3.5f, 9}, 7), Rgb(0x857d6a));
  for (int band = 0; band < 5; ++band) {
    const auto level = static_cast<float>(band);
    // Each band starts with the radius that the one below ends with, 3.2 then 2.95, so the shaft
    // has no steps. Five bands of 4.4 m end at 27, where the next cylinder sits.
    light.Add(Cylinder(kUp * (5 + 4.4f * level), kUp * (9.4f + 4.4f * level), 3.2f - 0.25f * level,
                       2.95f - 0.25f * level, 12),
              Rgb(band % 2 == 0 ? 0xf6f4ee : kRed));
  }
  light.Add(Cylinder(kUp * 27.0f, kUp * 27.5f, 2.8f, 2.8f, 12), Rgb(0x30343a));
  light.Add(Cylinder(kUp * 27.5f, kUp * 30.0f, 1.5f, 1.5f), Rgb(0xbfe2ee));
  light.Add(Cylinder(kUp * 30.0f, kUp * 32.0f, 2.1f, 0.1f), Rgb(kRed));
  light.AddLight({0, 28.8f, -2}, 0xfff0c0, 14);
  return light;
}

}  // namespace

void BakeApron(Output& output) {
  MenuSet set;
  // The end behind the aircraft lies at z = 112 * 0.819 = 91.7, on the yellow line at 92.
  set.PaintLine({kNose * 160.0f, kNose * -112.0f}, 0.45f, kYellow);
  set.PaintLine({{-500, 92}, {300, 92}}, 0.5f, kYellow);
  for (const float z : {68.0f, 78.0f}) set.PaintLine({{-500, z}, {300, z}}, 0.45f, kWhitePaint);
  const auto box = Strip{{0, 0}, kNose, 96, 96}.Corners();
  set.PaintLine({box[0], box[1], box[2], box[3], box[0]}, 0.4f, kRed);
  for (const float along : {14.0f, 22.0f, 30.0f}) set.Paint({kNose * along, kNose, 0.4f, 6}, kYellow);
  AddTerminal(set);
  AddSkyline(set);
  // From here on the surfaces go down: dark strip, concrete, then grass. AddTerminal paints the
  // gates' lines, so it too must run before them.
  set.Paint(Plot(-100, 73, 800, 10), 0x5a5d62);
  set.Paint(Plot(-100, 20, 900, 440), 0x939492, true);
  set.Paint(Plot(0, 1500, 9000, 3600), 0x668a44);
  Generator random(6);
  for (int tree = 0; tree < 160; ++tree) {
    set.Plant(Shape::Broadleaf, {random.Range(130, 520), 0, random.Range(300, 620)}, random.Range(12, 22), random);
  }
  set.Write(output, "apron");
  WriteMenuMesh(output, "apron_hills", Mountains(520, 0x4f7a3e, 0x56705a, 11));
}

void BakeMilitaryBase(Output& output) {
  MenuSet set;
  set.PaintLine({kNose * 60.0f, kNose * -48.0f}, 0.2f, kYellow);
  set.PaintArc({0, 0}, 11, 0, 360, 0.18f, kWhitePaint);
  set.PaintLine({{-200, 39.3f}, {120, 39.3f}}, 0.25f, kYellow);
  // Spaced by 38 m, with the place at x = -4 left out, where the tower and its block stand.
  for (const float x : {-118.0f, -80.0f, -42.0f, 34.0f}) AddShelter(set, {x, 0, 84}, 0);
  set.built.Place(Tower(24, 0xc9bc9c), {-8, 0, 120}, 0);
  set.built.AddBlock(Plot(-2, 112, 26, 10), 0, 6.8f, Walls::Windows, Rgb(0xc9bc9c), Rgb(0x8f8468));
  set.built.Add(Cylinder({10, 0, 150}, {10, 16, 150}, 2.6f, 1.2f, 6), Rgb(0x7d846c));
  set.built.Place(ArmyTruck(), {-15, 0, 52}, 110);
  set.built.Place(ArmyTruck(), {-6, 0, 55}, 125);
  set.built.Place(ArmyTruck(), {17, 0, 46}, 250);
  for (float x = -22; x < 16; x += 3.3f) set.built.Add(Box({x, 0.9f, 63}, {3, 1.8f, 0.7f}), Rgb(0xbdb6a4));
  for (const float x : {-99.0f, -61.0f, -24.0f, 16.0f}) set.AddMast({x, 65}, 15);
  set.Paint(Plot(-40, 0, 320, 140), 0x918e86, true);
  set.Paint(Plot(0, 1500, 9000, 3600), 0xcdb083);
  Generator random(7);
  for (int bush = 0; bush < 220; ++bush) {
    const bool palm = bush % 5 == 0;
    set.Plant(palm ? Shape::Palm : Shape::Bush, {random.Range(-420, 220), 0, random.Range(125, 420)},
              palm ? random.Range(10, 16) : random.Range(2, 4), random);
  }
  set.Write(output, "military");
  WriteMenuMesh(output, "military_hills", Mountains(1050, 0xc4a072, 0x9a6444, 21));
}

void BakeBeach(Output& output) {
  constexpr float kSeaLevel = -1.2f;
  MenuSet set;
  const Strip runway{{-5, -34}, DirectionOf(107), 420, 128};
  // Dashes of 7 m with gaps of 7 m, 26 m off the strip's middle. The strip is 128 m wide, and only
  // one edge gets a line, at -62, and lights, at -64.
  for (float along = -200; along < 200; along += 14) set.Paint(runway.Part(along, -26, 7, 0.45f), kWhitePaint);
  set.Paint(runway.Part(0, -62, 420, 0.5f), kWhitePaint);
  set.PaintLine({kNose * 60.0f, kNose * -26.0f}, 0.2f, kYellow);
  for (float along = -200; along < 200; along += 16)
    set.built.AddLight(Raised(runway.At(along, -64), 0.4f), 0x5c9cff, 0.9f);
  set.Paint(runway, 0x77797c);
  set.Paint(Plot(0, -110, 900, 200), 0x5f883e);
  Append(set.ground, Fan(8, 700, 60, [](MeshVertex& vertex) {
           const Vec2 place = OnMap(vertex.position);
           const float offshore = Offshore(place);
           // Halfway down the ramp, at an offshore of 0, this gives -0.06 - 1.15 = -1.21, next to
           // `kSeaLevel`, so the waterline falls where Offshore changes sign. Change one and the
           // other has to follow.
           vertex.position.y = -0.06f - 2.3f * Ramp(-14, 14, offshore);
           vertex.color =
               Vec4(Lerp(Rgb(0x5f883e), Rgb(0xf2e3bc), Ramp(-22, -15, offshore + 5 * Noise(place / 9.0f, 3))), 0);
         }));
  Generator random(9);
  // 1500 tries, not trees: a place that fails a test below is skipped and not drawn anew.
  for (int tree = 0; tree < 1500; ++tree) {
    const Vec2 place(random.Range(-420, 130), random.Range(10, 330));
    // The view of the lagoon stays open behind the aircraft.
    const bool inTheWay = place.x > -38 && place.x < 34;
    if (Offshore(place) > -10 || runway.DistanceTo(place) < 5 || inTheWay) continue;
    set.Plant(tree % 3 == 0 ? Shape::Bush : Shape::Palm, Raised(place, -0.3f), tree % 3 == 0 ? 3 : random.Range(9, 15),
              random);
  }
  constexpr unsigned kHuts[] = {0xf4d06a, 0x7fd0d6, 0xf09a8a, 0xf6f4ee};
  for (int hut = 0; hut < 4; ++hut) {
    const Vec2 place = Vec2(-52, 118) + Vec2(-15, 14) * static_cast<float>(hut);
    set.built.AddHouse({place, DirectionOf(130), 9, 7}, 0.6f, 5.4f, Rgb(kHuts[hut]), Rgb(0xb5533c));
    set.built.Add(Box(Raised(place, 0.2f), {13, 0.8f, 13}), Rgb(0x9a7a54));
    set.built.AddLight(Raised(place - Vec2(0, 6), 3), 0xffc070, 2.5f);
  }
  set.built.Place(Lighthouse(), {150, kSeaLevel, 330}, 0);
  set.Write(output, "beach");

  WriteMenuMesh(output, "beach_sea", Fan(20, 19000, 40, [](MeshVertex& vertex) {
                  // Offshore alone would count the south as land without end. Past 500 m from the
                  // origin the distance takes over, so a point 1500 m out is at least 1000 m
                  // offshore.
                  const float offshore = std::max(Offshore(OnMap(vertex.position)), Length(vertex.position) - 500);
                  vertex.position.y = kSeaLevel;
                  // 0.02 at the shore, 0.52 at 260 m and clamped to 1 from about 510 m; inland it
                  // falls to 0.
                  vertex.uv = {Clamp01(0.02f + offshore / 520), 0.5f};
                }));
  output.WriteResource("textures/menus/depth_ramp.png",
                       PaintPixels(256, 2, [](Vec2 uv) { return Vec4(Vec3(uv.x), 1); }).Encode());
}

}  // namespace kv::bake
