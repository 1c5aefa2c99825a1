/*
 * Assembles small models from boxes, plates, turned profiles and extruded outlines, each added to
 * a Structure with its own colour. Coordinates are in metres, with y up and the nose or bow
 * towards +z. Small craft and vehicles use plain `Add`, while the two ships also use `AddSolid`
 * and `AddBlock` for their large parts. The aircraft describe their shadows as strips on the
 * ground.
 */
#include "bake/city/scenery/craft.h"

#include "bake/city/land/palette.h"
#include "bake/geometry/mesh_shapes.h"

namespace kv::bake {
namespace {

constexpr Vec3 kWhitePaint = Rgb(0xf2f3f4), kGlass = Rgb(0x232c36), kTyre = Rgb(0x202022), kMetal = Rgb(0xb4b8be);

/// A thin plate through four corners, seen from both sides.
MeshData Plate(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // One quad shows a single face, so it is doubled for wings, fins and sails that are seen from
  // either side.
  MeshData plate;
  AddQuad(plate, a, b, c, d);
  return DoubleSided(plate);
}

MeshData Hull(float length, float beam, float freeboard) {
  // The outline from above, starting at the bow. For 15 m by 4.4 m the bow is at z = 7.5, the full
  // beam at z = 2.25 and the stern 3.96 m wide. The sides start 1 m below the water, so no gap
  // shows at the waterline.
  const float x = beam / 2, z = length / 2;
  return Extrude({{0, z},
                  {x * 0.7f, z * 0.72f},
                  {x, z * 0.3f},
                  {x * 0.9f, -z},
                  {-x * 0.9f, -z},
                  {-x, z * 0.3f},
                  {-x * 0.7f, z * 0.72f}},
                 -1, freeboard);
}

void AddAxle(Structure& vehicle, float z, float track, float radius) {
  // A single cylinder across the vehicle stands for both wheels. Its axis is one radius up, which
  // puts the wheels on the ground.
  vehicle.Add(Cylinder({-track / 2, radius, z}, {track / 2, radius, z}, radius, radius, 6), kTyre);
}

}  // namespace

Structure ParkedAirliner(Vec3 tailColour) {
  Structure plane;
  // The profile is (radius, z) from nose to tail. Raised by 3.6 m, the body of 2 m radius has its
  // belly at 1.6 m.
  plane.Add(Placed(Revolve({{0, 19}, {1.2f, 17.6f}, {2, 14}, {2, -9}, {0.3f, -19}}, 8), {0, 3.6f, 0}), kWhitePaint);
  plane.Add(Box({0, 4.15f, 2.5f}, {3.72f, 0.35f, 22}), kGlass);
  plane.Add(Box({0, 4.35f, 16.5f}, {1.9f, 0.55f, 1.4f}), kGlass);
  // Only the +x wing is written out; its mirror image makes the other, for a span of 34 m.
  plane.Add(WithMirrorImage(Plate({1.5f, 2.6f, 4}, {17, 4, -4}, {17, 4, -5.6f}, {1.5f, 2.6f, -3})), kMetal);
  plane.Add(WithMirrorImage(Plate({0.5f, 4, -14}, {6.3f, 4.5f, -17.6f}, {6.3f, 4.5f, -19}, {0.5f, 4, -17.6f})), kMetal);
  plane.Add(Plate({0, 4.6f, -10.5f}, {0, 11.6f, -16.6f}, {0, 11.6f, -18.8f}, {0, 4, -17}), tailColour);
  plane.Add(WithMirrorImage(Cylinder({5.6f, 1.6f, 5.6f}, {5.6f, 1.6f, 1.4f}, 1.15f, 0.8f, 6)), tailColour);
  // The legs rise 2.7 m, well past the belly at 1.6 m, so the nose leg runs into the body without
  // a gap.
  for (const Vec3& leg : {Vec3(3.6f, 0, -1.5f), Vec3(-3.6f, 0, -1.5f), Vec3(0, 0, 13.5f)})
    plane.AddBeam(leg, leg + kUp * 2.7f, 0.6f, kTyre);
  // One strip for the body and one along each swept wing, as (x, z) on the ground.
  plane.shadows = {Strip::Between({0, -18}, {0, 18}, 4), Strip::Between({2, 0.5f}, {17, -4.8f}, 3.6f),
                   Strip::Between({-2, 0.5f}, {-17, -4.8f}, 3.6f)};
  return plane;
}

Structure ParkedCommuter(Vec3 trimColour) {
  Structure plane;
  plane.Add(Placed(Revolve({{0, 7.5f}, {0.6f, 6.3f}, {1, 4.2f}, {1, -1.5f}, {0.2f, -8}}, 8), {0, 1.7f, 0}),
            kWhitePaint);
  plane.Add(Box({0, 2.05f, 2}, {1.84f, 0.38f, 5.8f}), kGlass);
  plane.Add(Box({0, 2.75f, 1.4f}, {19, 0.2f, 2}), kWhitePaint);
  plane.Add(Box({0, 3, -7}, {6.2f, 0.12f, 1.4f}), kWhitePaint);
  plane.Add(Plate({0, 2, -4.8f}, {0, 5.4f, -6.8f}, {0, 5.4f, -8.1f}, {0, 1.8f, -8}), trimColour);
  plane.Add(WithMirrorImage(Cylinder({2.8f, 2.5f, 3.9f}, {2.8f, 2.5f, 0.6f}, 0.3f, 0.45f, 6)), trimColour);
  // The main legs lean inwards, from 1.5 m at the ground to 0.75 m at the top; the nose leg, at x
  // = 0, stays upright.
  for (const Vec3& leg : {Vec3(1.5f, 0, 0.6f), Vec3(-1.5f, 0, 0.6f), Vec3(0, 0, 5.2f)})
    plane.AddBeam(leg, {leg.x * 0.5f, 1.2f, leg.z}, 0.3f, kTyre);
  plane.shadows = {Strip::Between({0, -8}, {0, 7}, 1.8f), Strip::Between({-9.5f, 1.4f}, {9.5f, 1.4f}, 2)};
  return plane;
}

Structure ServiceVehicle(int kind) {
  Structure vehicle;
  if (kind == 0) {
    vehicle.Add(Box({0, 1.6f, 3.4f}, {2.4f, 2.2f, 2}), Rgb(0xd8402e));
    // The glass is 5 cm wider than the cab and reaches 5 cm further forward, so its faces don't
    // coincide with the painted ones. The bus does the same.
    vehicle.Add(Box({0, 2.1f, 3.7f}, {2.45f, 0.7f, 1.5f}), kGlass);
    vehicle.Add(Cylinder({0, 1.9f, 2.2f}, {0, 1.9f, -4.4f}, 1.2f, 1.2f), kWhitePaint);
  } else if (kind == 1) {
    vehicle.Add(Box({0, 1.7f, 0}, {2.8f, 2.6f, 11}), Rgb(0x2f7fc0));
    vehicle.Add(Box({0, 2.1f, 0}, {2.85f, 1, 11.05f}), kGlass);
    vehicle.Add(Box({0, 3.05f, 0}, {2.6f, 0.15f, 10.6f}), kWhitePaint);
  } else {
    vehicle.Add(Box({0, 0.9f, 3.4f}, {1.6f, 1, 2.6f}), Rgb(0xf0b824));
    vehicle.Add(Box({0, 1.7f, 3}, {1.5f, 0.7f, 1.2f}), kGlass);
    for (const float z : {0.2f, -3.0f}) vehicle.Add(Box({0, 1.2f, z}, {1.6f, 1.5f, 2.7f}), kMetal);
  }
  // The track is wider than the body, 2.9 m against the bus's 2.8 m, or the wheels would be hidden
  // inside. Kinds other than 0 and 1 take the narrow track of the baggage train.
  for (const float z : {3.3f, -3.0f}) AddAxle(vehicle, z, kind == 2 ? 1.8f : 2.9f, 0.45f);
  return vehicle;
}

Structure Yacht(bool sailing) {
  Structure boat;
  boat.Add(Hull(15, 4.4f, 1.2f), kWhitePaint);
  boat.Add(Box({0, 1.6f, -0.5f}, {2.9f, 0.8f, 6}), sailing ? Rgb(0xc9a97a) : kGlass);
  if (sailing) {
    // A single bent quad serves as the whole rig: from the top at 18 m to the bow, then back to an
    // aft corner 1.4 m off the middle line.
    boat.Add(Plate({0, 18, 1}, {0, 1.6f, 7}, {0.5f, 2.2f, 1}, {1.4f, 2.6f, -5.5f}), kWhitePaint);
  } else {
    boat.Add(Box({0, 2.3f, -1.2f}, {3.1f, 0.6f, 5.2f}), kWhitePaint);
  }
  boat.AddLight({0, sailing ? 18 : 4, 0}, 0xfff0d0, 1.5f);
  return boat;
}

Structure Liner() {
  Structure ship;
  ship.AddSolid(Hull(290, 38, 14), kWhitePaint);
  // The blocks are stacked by height: the hull ends at 14 m, this block at 38 m and the next at 45
  // m. A changed height has to be carried on to whatever stands on it.
  ship.AddBlock({{0, -22}, {0, 1}, 215, 33}, 14, 38, Structure::Walls::Windows, Vec3(1), Rgb(0xc2a77e));
  ship.AddBlock({{0, 45}, {0, 1}, 60, 27}, 38, 45, Structure::Walls::Windows, Vec3(1), kWhitePaint);
  ship.Add(Box({0, 38.2f, -15}, {13, 0.6f, 30}), Rgb(0x3cc3d8));
  ship.AddSolid(Cylinder({0, 38, -76}, {0, 56, -80}, 9, 6), Rgb(0x1f4f9a));
  for (float z = -120; z < 130; z += 20) ship.AddLight({0, 47, z}, 0xffe2a8, 5);
  return ship;
}

Structure Freighter() {
  Structure ship;
  Generator random(6);
  ship.AddSolid(Hull(260, 36, 11), Rgb(0x33404e));
  ship.AddBlock({{0, -104}, {0, 1}, 15, 31}, 11, 40, Structure::Walls::Windows, Vec3(1), kWhitePaint);
  // Thirteen rows of two stacks. Boxes of 12.6 m every 14 m leave gaps of 1.4 m, and the centre at
  // 11 + height / 2 puts their bottoms on the deck.
  for (float z = -84; z < 85; z += 14) {
    for (const float x : {-7.6f, 7.6f}) {
      const float height = random.Range(6, 15);
      ship.Add(Box({x, 11 + height / 2, z}, {14.6f, height, 12.6f}),
               Pick({0xa8402f, 0x2f5f98, 0xc98a2c, 0x8d9296, 0x2f7058}, random));
    }
  }
  ship.AddLight({0, 46, -104}, 0xffffff, 4);
  return ship;
}

}  // namespace kv::bake
