// The archipelago under the flying aircraft: one square that repeats.

#include <algorithm>
#include <utility>

#include "bake/city/land/noise.h"
#include "bake/environment/paint.h"
#include "bake/menus/menu_set.h"

namespace kv::bake {
namespace {

// Metres; with 2048 pixels to a side, one pixel covers about 5.9 m.
constexpr float kSide = 12000;
constexpr int kPixels = 2048;

struct Island {
  Vec2 centre;
  float radius;
  /// 0 makes an atoll.
  float peak;
};

// Land must stay clear of the square's edge. SpotAt measures against this list alone and not
// against the neighbouring squares, so an island that reached over the edge would be cut off
// there.
constexpr Island kIslands[] = {{{-3300, 3200}, 1350, 470}, {{2700, -2900}, 1500, 560}, {{2500, 3300}, 1000, 0},
                               {{-2900, -3300}, 850, 300}, {{-300, 200}, 760, 250},    {{4500, 500}, 560, 170},
                               {{-4500, -300}, 640, 0},    {{-300, 4700}, 430, 130},   {{-500, -4600}, 480, 120},
                               {{1700, 700}, 300, 70},     {{-1500, -1700}, 260, 60},  {{4700, 4800}, 380, 140},
                               {{-4900, -4900}, 330, 80},  {{-1200, 2000}, 240, 50}};

/// A place in the square, which has its middle at the origin.
struct Spot {
  /// Metres inland; negative at sea.
  float inland = -kInfinity;
  float height = 0;
  /// Metres inside the nearest barrier reef.
  float insideReef = -kInfinity;
};

// Measures the place against each island and keeps the largest value of every field, so
// overlapping islands merge. The distances are taken from a bent place, broad bends first and
// finer ones after, which turns circles into ragged coasts.
Spot SpotAt(Vec2 place) {
  const Vec2 bent = Warped(Warped(place, 1300, 420, 1), 330, 90, 2);
  const float ridges = RidgedNoise(place / 800.0f, 5, 3);
  Spot spot;
  for (const Island& island : kIslands) {
    float inland = island.radius - Distance(bent, island.centre);
    // The gap between shore and reef: 625 m for the island of radius 1350, a fixed 170 m for
    // atolls.
    const float lagoon = island.peak > 0 ? 220 + island.radius * 0.3f : 170;
    // Bent by just 0.6 of the way, so the reef runs more smoothly than the coast.
    spot.insideReef =
        std::max(spot.insideReef, island.radius + lagoon - Distance(Lerp(place, bent, 0.6f), island.centre));
    // Folds the disc into a ring that is highest 60 m inside the circle. Where Noise is 0, that
    // line gets 35 and a place 200 m inside gets 35 - 140 = -105, which is the lagoon.
    if (island.peak == 0) inland = 35 + 130 * Noise(place / 380.0f, 4) - std::abs(inland - 60);
    spot.inland = std::max(spot.inland, inland);
    // Height starts 40 m from the shore, so beaches are flat, and an atoll, whose peak is 0, stays
    // at sea level.
    const float rise = Clamp01((inland - 40) / island.radius);
    spot.height = std::max(spot.height, island.peak * std::pow(rise, 1.05f) * (0.4f + 1.0f * ridges));
  }
  return spot;
}

// Paints from the deep upwards: open sea, bank, shallows and reef, coral, then foam. Later layers
// cover earlier ones, so their order matters.
Vec3 SeaColour(const Spot& spot, Vec2 place) {
  const float bank = Ramp(-330, 40, spot.insideReef + 90 * FractalNoise(place / 420.0f, 3, 5));
  Vec3 colour = Lerp(Rgb(0x0b4788), Rgb(0x0f74ac), bank * 1.8f);
  // The middle of a wide lagoon, far from both shore and reef, keeps some of the darker blue.
  colour = Lerp(colour, Rgb(0x25bcc4),
                Ramp(0.6f, 1, bank) * (1 - 0.65f * Ramp(-260, -620, spot.inland) * Ramp(200, 500, spot.insideReef)));
  const float reef = Ramp(110, 15, std::abs(spot.insideReef - 50));
  colour = Lerp(colour, Rgb(0x7fe2d2), std::max(Ramp(-190, 0, spot.inland), reef * 0.55f));
  // Coral needs three things at once: a patch of noise, a place inside the reef and some distance
  // from the shore.
  const float coral = Ramp(0.1f, 0.4f, FractalNoise(place / 110.0f, 3, 6)) * Ramp(0, 80, spot.insideReef) *
                      Ramp(-30, -120, spot.inland);
  colour = Lerp(colour, Rgb(0x157f96), coral * 0.55f);
  // Foam lies within 20 m of the reef's edge, and the noise breaks it into stretches.
  return Lerp(colour, Vec3(0.97f),
              Ramp(20, 2, std::abs(spot.insideReef)) * Ramp(-0.25f, 0.3f, FractalNoise(place / 150.0f, 3, 7)));
}

// Steepness is rise over run, so bare rock begins at about 44 degrees. Sand is blended last and
// covers the first 20 to 40 m from the shore, give or take the patches.
Vec3 LandColour(const Spot& spot, Vec2 place, float steepness) {
  const float patches = FractalNoise(place / 260.0f, 4, 8);
  Vec3 colour = Lerp(Rgb(0x27592c), Rgb(0x6c973c), 0.3f + patches * 0.8f + spot.height / 1100);
  colour = Lerp(colour, Rgb(0x7d7462), Ramp(0.95f, 1.5f, steepness + patches * 0.3f));
  return Lerp(Rgb(0xf4e7c4), colour, Ramp(22, 40, spot.inland + 30 * patches));
}

// Pictures count downwards while the map's y counts upwards: uv (0, 0) is the place (-6000, 6000).
Vec2 PlaceOf(Vec2 uv) { return Vec2(uv.x - 0.5f, 0.5f - uv.y) * kSide; }

/// Only what rises from the sea, whose own sheet shows the rest of the same pictures.
MeshData Hills() {
  constexpr int kCells = 220;
  MeshData mesh;
  for (int row = 0; row <= kCells; ++row) {
    for (int column = 0; column <= kCells; ++column) {
      const Vec2 place = PlaceOf(Vec2(column, row) / static_cast<float>(kCells));
      AddVertex(mesh, {Raised(place, SpotAt(place).height)});
    }
  }
  JoinRows(mesh, kCells + 1);
  // Empties the index list and refills it with triangles that have a corner above the sea. Their
  // other corners may lie at height 0, so the slopes still reach down to the sheet.
  const std::vector<uint32_t> all = std::exchange(mesh.indices, {});
  for (auto corner = all.begin(); corner != all.end(); corner += 3) {
    if (std::any_of(corner, corner + 3, [&](uint32_t index) { return mesh.positions[index].y > 0; })) {
      mesh.indices.insert(mesh.indices.end(), corner, corner + 3);
    }
  }
  return Simplified(mesh, 3000);
}

/// For the IslandClouds shader: four vertices at each cloud's middle, with the corner's offset as the normal.
MeshData Clouds() {
  Generator random(5);
  MeshData mesh;
  for (int group = 0; group < 9; ++group) {
    // Three by three groups, 4 km apart and moved by up to 1.6 km, which keeps the sky evenly
    // filled.
    const Vec2 centre = (Vec2(group % 3, group / 3) - 1.0f + random.InsideUnitCircle() * 0.4f) * (kSide / 3);
    for (int puff = 0; puff < 3; ++puff) {
      const Vec3 middle = Raised(centre + random.InsideUnitCircle() * 620.0f, random.Range(750, 950));
      const float size = random.Range(170, 400);
      const Vec2 picture(random.Integer(0, 2), random.Integer(0, 4));
      std::vector<MeshVertex> corners;
      for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        // The quad has no area until the shader spreads it. The normal isn't of unit length, as it
        // carries the size: at 200 the first corner is (-200, 110, 0). The pictures form an atlas
        // of two columns and four rows.
        corners.push_back(
            {middle, Vec3(corner.x * 2 - 1, 0.55f - corner.y * 1.1f, 0) * size, (picture + corner) / Vec2(2, 4)});
      }
      AddPolygon(mesh, corners);
    }
  }
  return mesh;
}

}  // namespace

void BakeIslands(Output& output) {
  // Each pixel's Spot is worked out once, since colours, slopes and relief all read it, the slopes
  // from neighbours too.
  std::vector<Spot> spots(kPixels * kPixels);
  const auto at = [&spots](glm::ivec2 pixel) -> Spot& {
    // Wraps round, so pixel -1 is 2047 and slopes at the edge continue into the repeated square.
    return spots[static_cast<size_t>((pixel.y + kPixels) % kPixels * kPixels + (pixel.x + kPixels) % kPixels)];
  };
  // Rows write to separate elements, so they need no lock.
  ParallelFor(kPixels, [&](int y) {
    for (int x = 0; x < kPixels; ++x) at({x, y}) = SpotAt(PlaceOf((Vec2(x, y) + 0.5f) / static_cast<float>(kPixels)));
  });
  const auto pixelOf = [](Vec2 uv) { return glm::ivec2(uv * static_cast<float>(kPixels)); };
  // The height difference across two pixels, in metres per metre. Rows count downwards, hence y -
  // 1 comes first.
  const auto slopeAt = [&](glm::ivec2 p) {
    return Vec2(at({p.x + 1, p.y}).height - at({p.x - 1, p.y}).height,
                at({p.x, p.y - 1}).height - at({p.x, p.y + 1}).height) *
           (kPixels / kSide / 2);
  };

  const ImageData colours = PaintPixels(kPixels, kPixels, [&](Vec2 uv) {
    const Spot& spot = at(pixelOf(uv));
    const Vec2 place = PlaceOf(uv);
    // The deep sea of one square must meet that of the next.
    const Vec3 sea = Lerp(SeaColour(spot, place), Rgb(0x0b4788),
                          Ramp(0.47f, 0.5f, std::max(std::abs(uv.x - 0.5f), std::abs(uv.y - 0.5f))));
    // Sand and land fade in between 6 m out at sea and 4 m inland.
    return Vec4(spot.inland < -6
                    ? sea
                    : Lerp(sea, LandColour(spot, place, Length(slopeAt(pixelOf(uv)))), Ramp(-6, 4, spot.inland)),
                1);
  });
  // Red and green hold the horizontal part of the normal, blue how far the pixel is land.
  const ImageData relief = PaintPixels(kPixels / 2, kPixels / 2, [&](Vec2 uv) {
    const Vec3 normal = Normalized(Raised(-slopeAt(pixelOf(uv)), 0.8f));
    return Vec4(OnMap(normal) * 0.5f + 0.5f, Ramp(-10, 10, at(pixelOf(uv)).inland), 1);
  });
  output.WriteResource("textures/menus/islands.jpg", colours.EncodeJpeg(94));
  output.WriteResource("textures/menus/islands_relief.png", relief.Encode());
  WriteMenuMesh(output, "islands", Hills());
  WriteMenuMesh(output, "island_clouds", Clouds());
}

}  // namespace kv::bake
