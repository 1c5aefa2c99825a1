// The hangar: an arched hall with its doors open on a sunny airfield. Its inside is painted with its own light.

#include "bake/city/scenery/craft.h"
#include "bake/menus/menu_set.h"

namespace kv::bake {
namespace {

// Metres. The hall's middle is x = -6 and the doorway's x = -3, while the origin is the centre of
// the ring painted on the floor.
constexpr float kLeft = -30, kRight = 18, kFront = -30, kBack = 19;
constexpr float kEaves = 8, kRidge = 13.5f;
constexpr float kDoorLeft = -15, kDoorRight = 9, kDoorTop = 6.6f;
constexpr unsigned kNavy = 0x1d3557, kSteel = 0x39485c, kAmber = 0xffb938, kDaylight = 0xe4f3ff;

// A parabola that is 8 m high at both side walls and 13.5 m in the middle. At x = 6 the bracket is
// 1 - 0.5 * 0.5 = 0.75, giving 12.125 m. Walls, roof and trusses all take their height from here,
// so they keep meeting if the shape changes.
float RoofAt(float x) { return kEaves + (kRidge - kEaves) * (1 - Square(InverseLerp(kLeft, kRight, x) * 2 - 1)); }

/// Ribbed sheeting with a dark skirt, an amber line and a band of windows, seen with `from` on the left.
void AddWall(Structure& hall, Structure& glowing, Vec2 from, Vec2 to) {
  // A whole number of ribs is stretched to fill the wall: 49 m gives 122 ribs of about 0.402 m.
  const int ribs = static_cast<int>(Distance(from, to) / 0.4f);
  for (int rib = 0; rib < ribs; ++rib) {
    const Vec2 a = Lerp(from, to, static_cast<float>(rib) / static_cast<float>(ribs));
    const Vec2 b = Lerp(from, to, static_cast<float>(rib + 1) / static_cast<float>(ribs));
    // The y of these points is the hall's z. Just the back wall has the doorway, and a rib that
    // overlaps it even partly loses its lower bands.
    const bool overDoor = a.y == kBack && b.y == kBack && b.x > kDoorLeft && a.x < kDoorRight;
    // Two top heights let the uppermost band follow the roof's curve. Every other rib is 6%
    // darker, which makes flat quads look ribbed; glowing panes keep their full colour.
    const auto band = [&](Structure& into, float bottom, float topA, float topB, unsigned colour) {
      MeshData sheet;
      AddQuad(sheet, Raised(a, topA), Raised(b, topB), Raised(b, bottom), Raised(a, bottom));
      into.Add(sheet, Rgb(colour) * (rib % 2 == 0 || &into == &glowing ? 1.0f : 0.94f));
    };
    // One rib in five is a steel post between the panes.
    const bool glazed = rib % 5 != 0;
    if (!overDoor) {
      band(hall, 0, 2, 2, kNavy);
      band(hall, 2, 2.25f, 2.25f, kAmber);
      band(hall, 2.25f, 5, 5, 0xd5dce4);
      band(glazed ? glowing : hall, 5, kDoorTop, kDoorTop, glazed ? kDaylight : kSteel);
    }
    band(hall, kDoorTop, RoofAt(a.x), RoofAt(b.x), 0xb4bfcc);
  }
}

// Runs across the hall in 24 bays of 2 m. Each bay adds its strip of roof and its own piece of
// every truss, so the trusses are complete once the loop ends.
void AddRoof(Structure& hall, Structure& glowing) {
  constexpr float kBay = 2;
  for (float x = kLeft; x < kRight; x += kBay) {
    const float next = x + kBay;
    // Bays 3, 9, 15 and 21 are skylights.
    const bool skylight = static_cast<int>((x - kLeft) / kBay) % 6 == 3;
    MeshData sheet;
    // Going from the front edge to the back turns the sheet's face down into the hall.
    AddQuad(sheet, {x, RoofAt(x), kFront}, {next, RoofAt(next), kFront}, {next, RoofAt(next), kBack},
            {x, RoofAt(x), kBack});
    (skylight ? glowing : hall).Add(sheet, Rgb(skylight ? kDaylight : 0x8c99aa));
    hall.AddBeam({x, RoofAt(x) - 0.1f, kFront}, {x, RoofAt(x) - 0.1f, kBack}, 0.14f, Rgb(kSteel));
    // Six trusses, from z = 18.6 to z = -13.9; the hall's front end has none.
    for (float z = kBack - 0.4f; z > -14; z -= 6.5f) {
      // A point `drop` metres below the roof, so both chords of the truss bend with it.
      const auto chord = [z](float along, float drop) { return Vec3(along, RoofAt(along) - drop, z); };
      hall.AddBeam(chord(x, 0.2f), chord(next, 0.2f), 0.24f, Rgb(kSteel));
      hall.AddBeam(chord(x, 1.4f), chord(next, 1.4f), 0.2f, Rgb(kSteel));
      // The two diagonals rise to the bay's middle and fall again; the next bay starts where this
      // one ends, which makes a zigzag.
      hall.AddBeam(chord(x, 1.4f), chord(x + kBay / 2, 0.2f), 0.1f, Rgb(kSteel));
      hall.AddBeam(chord(x + kBay / 2, 0.2f), chord(next, 1.4f), 0.1f, Rgb(kSteel));
      // The columns belong to the truss, not to the bay, so they are added in the first bay alone.
      // The comparison is exact because x starts at kLeft.
      if (x == kLeft) {
        for (const float side : {kLeft + 0.3f, kRight - 0.3f})
          hall.Add(Box({side, kEaves / 2, z}, {0.6f, kEaves, 0.4f}), Rgb(kSteel));
      }
      // Lamps hang in every fourth bay, but not from the truss that stands against the back wall.
      if (static_cast<int>((x - kLeft) / kBay) % 4 != 2 || z > kBack - 1) continue;
      hall.Add(Cylinder(chord(x, 2.2f), chord(x, 1.5f), 0.55f, 0.06f, 10), Rgb(0x252d38));
      glowing.Add(Ellipsoid(chord(x, 2.2f), {0.48f, 0.16f, 0.48f}, 8), Rgb(0xfff8e0));
    }
  }
}

Structure ToolChest(unsigned colour) {
  Structure chest;
  chest.Add(Box({0, 0.62f, 0}, {1.3f, 1, 0.6f}), Rgb(colour));
  chest.Add(Box({0, 1.14f, 0}, {1.36f, 0.05f, 0.66f}), Rgb(0x22262c));
  // The handles stand a little proud of the front, which is the side towards negative z.
  for (const float y : {0.35f, 0.58f, 0.78f, 0.96f})
    chest.Add(Box({0, y, -0.31f}, {1.1f, 0.035f, 0.03f}), Rgb(0xdde2e8));
  for (const float x : {-0.5f, 0.5f}) chest.Add(Ellipsoid({x, 0.08f, -0.2f}, Vec3(0.08f), 6), Rgb(0x15171a));
  return chest;
}

Structure Shelves(Generator& random) {
  constexpr unsigned kBoxes[] = {0xc49a62, 0xb08650, 0xe8ebee, 0x2f7fc0, 0xc8402f};
  Structure rack;
  for (const float x : {-1.5f, 1.5f}) {
    for (const float z : {-0.5f, 0.5f}) rack.AddBeam({x, 0, z}, {x, 4, z}, 0.1f, Rgb(0x2563a8));
  }
  for (const float y : {0.2f, 1.4f, 2.6f, 3.8f}) {
    rack.Add(Box({0, y, 0}, {3, 0.12f, 1.05f}), Rgb(0xe8772a));
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
      // Boxes stay under 0.9 m in both directions, which clears the neighbours 1 m away and the
      // shelf 1.2 m above.
      const float height = random.Range(0.4f, 0.9f);
      rack.Add(Box({x, y + height / 2, 0}, {random.Range(0.55f, 0.9f), height, 0.8f}),
               Rgb(kBoxes[random.Integer(0, 5)]));
    }
  }
  return rack;
}

void Furnish(Structure& hall) {
  // A fixed seed gives the same stock at each bake. The racks draw from it in turn, so adding one
  // changes those after it.
  Generator random(3);
  // These places leave the doorway between x = -15 and x = 9 free.
  for (const float x : {-26.0f, -22.8f, -19.6f, 12.0f, 15.2f}) hall.Place(Shelves(random), {x, 0, kBack - 1.2f}, 0);
  for (const float z : {13.0f, 6.5f, 0.0f}) hall.Place(Shelves(random), {kLeft + 1.2f, 0, z}, -90);
  hall.Place(ToolChest(0xc8302a), {9.2f, 0, 9}, 20);
  hall.Place(ToolChest(0xc8302a), {10.7f, 0, 8.4f}, 24);
  hall.Place(ToolChest(0x2563a8), {-16, 0, 12}, -15);
  for (const Vec2& drum : {Vec2(13, 12), Vec2(13.8f, 11.6f), Vec2(13.2f, 11), Vec2(-18, 14), Vec2(-18.8f, 13.6f)}) {
    hall.Add(Cylinder(Raised(drum, 0), Raised(drum, 0.95f), 0.32f, 0.32f, 12), Rgb(drum.y > 11.8f ? 0x2563a8 : kAmber));
  }
  for (const float x : {kDoorLeft, kDoorRight})
    hall.Add(Box({x, kDoorTop / 2, kBack - 0.3f}, {0.9f, kDoorTop, 0.6f}), Rgb(kNavy));
  hall.Add(
      Box({(kDoorLeft + kDoorRight) / 2, kDoorTop + 0.4f, kBack - 0.5f}, {kDoorRight - kDoorLeft + 0.9f, 0.9f, 0.6f}),
      Rgb(kNavy));
  hall.Add(Box({(kDoorLeft + kDoorRight) / 2, kDoorTop, kBack - 0.6f}, {kDoorRight - kDoorLeft, 0.14f, 0.6f}),
           Rgb(kAmber));
}

MeshData Inside() {
  Structure hall, glowing;
  AddWall(hall, glowing, {kLeft, kFront}, {kLeft, kBack});
  AddWall(hall, glowing, {kLeft, kBack}, {kRight, kBack});
  AddWall(hall, glowing, {kRight, kBack}, {kRight, kFront});
  AddRoof(hall, glowing);
  Furnish(hall);
  // Paints the light into the vertex colours. It must run before the glowing parts are appended,
  // or windows and lamps would be dimmed too.
  for (size_t index = 0; index < hall.mesh.colors.size(); ++index) {
    const Vec3 position = hall.mesh.positions[index];
    // From about 0.6 to 1: a floor-like face gets 0.96, one that looks straight down 0.64.
    const float facing = 0.8f + 0.2f * Dot(hall.mesh.normals[index], {0.3f, 0.8f, -0.5f});
    // Darkens away from the doorway's middle and towards the roof: 26 m to the side or 13 m up
    // each bring the second figure, 0.72.
    const float corner = Lerp(1.05f, 0.72f, Square((position.x + 3) / 26)) * Lerp(1, 0.72f, (position.y - 5) / 8);
    hall.mesh.colors[index] *= Vec4(Vec3(facing * corner), 1);
  }
  Append(hall.mesh, glowing.mesh);
  return hall.mesh;
}

MeshData Floor() {
  MenuSet floor;
  // The ring round the origin, from which the next line leads to the doors.
  floor.PaintArc({0, 0}, 7.4f, 0, 360, 0.16f, kAmber);
  floor.PaintLine({{0, 7.4f}, {0, kBack}}, 0.16f, kAmber);
  floor.PaintLine({{kLeft + 4, kFront}, {kLeft + 4, 15}, {kDoorLeft, 15}}, 0.14f, 0xf2f6fc);
  floor.PaintLine({{kRight - 4, kFront}, {kRight - 4, 15}, {kDoorRight, 15}}, 0.14f, 0xf2f6fc);
  // One strip as wide as the hall makes the floor; being wide, it lies below the markings whatever
  // the order of the calls.
  floor.Paint(Strip::Between({(kLeft + kRight) / 2, kFront}, {(kLeft + kRight) / 2, kBack}, kRight - kLeft), 0x8794a4,
              true);
  return floor.ground;
}

}  // namespace

void BakeHangar(Output& output) {
  WriteMenuMesh(output, "hangar_inside", Inside());
  WriteMenuMesh(output, "hangar_floor", Floor());

  MenuSet outside;
  outside.PaintLine({{0, kBack}, {0, 60}}, 0.2f, kAmber);
  // Concrete up to z = 85, where the grass begins. The two meet without overlapping.
  outside.Paint(Strip::Between({0, kBack}, {0, 85}, 200), 0xb9b7b0, true);
  outside.Paint(Strip::Between({0, 85}, {0, 900}, 1800), 0x6a8f42);
  outside.built.Place(ParkedCommuter(Rgb(0xd8452f)), {-22, 0, 66}, 120);
  outside.AddMast({16, 84}, 14);
  Generator random(4);
  // The trees stand well beyond the concrete, as a distant edge to the field.
  for (int tree = 0; tree < 140; ++tree) {
    outside.Plant(ScatterItem::Shape::Broadleaf, {random.Range(-220, 160), 0, random.Range(210, 330)},
                  random.Range(9, 17), random);
  }
  outside.Write(output, "hangar");
}

}  // namespace kv::bake
