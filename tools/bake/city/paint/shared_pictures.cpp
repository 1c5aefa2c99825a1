/*
 * Paints the ground detail, the streets, the facade and the trees as square or strip pictures. Two
 * are calculated pixel by pixel from noise and cell hashes; the streets and trees are first drawn
 * as shapes on a MapCanvas and then converted. The drawn ones take their random numbers from
 * generators with fixed seeds, so a run repeats itself, but one more draw in the middle changes
 * everything drawn after it.
 */
#include "bake/city/paint/shared_pictures.h"

#include "bake/city/land/noise.h"
#include "bake/city/land/palette.h"
#include "bake/city/land/street_blocks.h"
#include "bake/city/paint/map_canvas.h"
#include "world/streaming/ground/scatter_mesh.h"

namespace kv::bake {
namespace {

Vec4 Opaque(Vec3 colour) { return {colour, 1}; }

void FillBox(MapCanvas& canvas, Vec2 centre, Vec2 size, Vec4 colour) {
  canvas.Fill(Strip{centre, {0, 1}, size.y, size.x}.Corners(), colour);
}

/// 0..1: round crowns with dark gaps between them, `count` across the picture.
float Crowns(Vec2 uv, int count) {
  // The point's cell and its eight neighbours hold one crown each, and the highest wins. With
  // random values of 0..1 a crown's radius is 0.55 to 0.95 cells, so none from two cells away can
  // reach the point.
  const Vec2 point = uv * static_cast<float>(count);
  float top = 0;
  for (int neighbour = 0; neighbour < 9; ++neighbour) {
    const glm::ivec2 cell = glm::ivec2(point) + glm::ivec2(neighbour % 3, neighbour / 3) - 1;
    const auto random = [&](uint32_t seed) {
      // Cells wrap round so that the picture tiles: with a count of 46, cell -1 takes the values
      // of cell 45.
      return CellRandom((cell.x + count) % count, (cell.y + count) % count, seed);
    };
    const Vec2 offset = (point - Vec2(cell) - Vec2(random(1), random(2))) / (0.55f + 0.4f * random(3));
    // Falls from the middle of the crown to 0 at its radius, below which `top` stays at 0. The
    // last factor lights one side more than the other.
    top = std::max(top, (1 - LengthSquared(offset)) * (0.6f + 0.4f * random(4)) * (1 + 0.3f * offset.y));
  }
  return top;
}

/// Draws one of the two patterns, with its y running down the picture from `top`.
void DrawBlocks(MapCanvas& canvas, bool dense, float top) {
  // The pattern's y grows downwards and the canvas's upwards, so everything taken from the pattern
  // must go through here.
  const auto place = [top](Vec2 point) { return Vec2(point.x, top - point.y); };
  Generator random(3);
  FillBox(canvas, place(StreetBlocks::kPatternSize / 2.0f), StreetBlocks::kPatternSize,
          Opaque(Rgb(dense ? 0x505154 : 0x737476)));
  const Vec2 block = StreetBlocks::kBlockSize, inner = block - StreetBlocks::kRoadWidth;
  for (float y = block.y / 2; y < StreetBlocks::kPatternSize.y; y += block.y) {
    for (float x = block.x / 2; x < StreetBlocks::kPatternSize.x; x += block.x) {
      // The pale box is larger than the one laid over it, which leaves a pavement: 3.5 m at the
      // eastern and western sides of a dense block, 1.5 m all round a suburban one.
      FillBox(canvas, place({x, y}), inner + (dense ? Vec2(7, 5) : Vec2(16, 8)), Opaque(Rgb(0x9a9890)));
      FillBox(canvas, place({x, y}), inner + (dense ? Vec2(0) : Vec2(13, 5)),
              Opaque(dense ? Rgb(0x4d5042) : Pick({0x566842, 0x62704a, 0x646a4e}, random)));
      for (int car = 0; car < (dense ? 22 : 6); ++car) {
        // Blocks meet in the middle of the road, so the cars stand 1.5 to 4.5 m from that line, on
        // either side of the block. The braces draw the random numbers from left to right.
        const Vec2 at{x + random.Range(-0.44f, 0.44f) * block.x,
                      y + Sign(random.Range(-1, 1)) * (block.y / 2 - random.Range(1.5f, 4.5f))};
        FillBox(canvas, place(at), {4.5f, 2}, Opaque(Pick({0xe8e8e4, 0x22242a, 0xe2b52c, 0x9a2f28, 0xaab0b8}, random)));
      }
    }
  }
  for (const ScatterItem& lot : StreetBlocks::Lots(dense)) {
    const Vec2 at = place(lot.position), size(lot.size.x, lot.size.z);
    if (lot.IsTree()) {
      canvas.Disc(at + Vec2(1, 1.5f), size.x * 0.55f, {0.05f, 0.08f, 0.05f, 0.5f});
      canvas.Disc(at, size.x * 0.48f, Opaque(lot.colour));
      continue;
    }
    // The shadow goes down before the roof. Moved by (1, 1.5) and 3 m larger, it shows 2.5 m to
    // the right and 3 m above, but not below.
    FillBox(canvas, at + Vec2(1, 1.5f), size + 3.0f, {0.05f, 0.05f, 0.07f, 0.5f});
    FillBox(canvas, at, size, Opaque(lot.roofColour * 1.12f));
    for (int fitting = 0; fitting < (dense ? 6 : 0); ++fitting) {
      const Vec2 spot = at + size * Vec2{random.Range(-0.36f, 0.36f), random.Range(-0.3f, 0.3f)};
      FillBox(canvas, spot, {random.Range(3, 10), random.Range(3, 9)}, Vec4(Vec3(random.Range(0.2f, 0.85f)), 0.55f));
    }
  }
}

float LampLight(Vec2 point, bool dense) {
  const Vec2 block = StreetBlocks::kBlockSize;
  // Roads run along the multiples of the block size, so rounding finds the nearest avenue and
  // street, and `toRoad` is the distance to their middle lines.
  const Vec2 nearest = glm::round(point / block), toRoad = glm::abs(point - nearest * block);
  const auto lamps = [](float along, float spacing) {
    // 1 at a lamp, 0.35 halfway between two; the cube narrows the pools of light.
    return 0.35f + 0.65f * std::pow(0.5f + 0.5f * std::cos(along / spacing * 2 * kPi), 3.0f);
  };
  // Full light up to 3 m from the middle of the avenue, none beyond 15 m. The index wraps, so
  // avenue 8 is as bright as avenue 0.
  const float avenue = Ramp(15, 3, toRoad.x) * lamps(point.y, block.y / 2) *
                       (0.55f + 0.45f * CellRandom(static_cast<int>(nearest.x) % 8, 0, 1));
  const float street =
      Ramp(9, 1, toRoad.y) * lamps(point.x, block.x / (dense ? 6 : 4)) *
      (0.25f + 0.45f * CellRandom(static_cast<int>(point.x / block.x), static_cast<int>(nearest.y), 2));
  return std::max(avenue, street) * (dense ? 1 : 0.6f);
}

/// Each tree is drawn in a unit square from `left`, standing on y = 0.
void DrawLeafy(MapCanvas& canvas, float left, Vec2 centre, Vec2 radii, Generator& random) {
  // The trunk has less green than red, which counters the green of the leaf colour that the
  // picture is multiplied by.
  canvas.Stroke({{left + 0.5f, 0.03f}, {left + 0.5f, centre.y}}, 0.05f, {0.5f, 0.26f, 0.42f, 1});
  for (int cluster = 0; cluster < 26; ++cluster) {
    // Clusters lie within 0.74 of the crown's radii and leaves within 0.25 of a cluster, 0.99
    // together. With a centre of 0.5 and a radius of 0.47, no leaf crosses into the neighbouring
    // tree's square.
    const Vec2 bough = random.InsideUnitCircle() * 0.74f;
    for (int leaf = 0; leaf < 46; ++leaf) {
      const Vec2 offset = random.InsideUnitCircle() * 0.25f, at = bough + offset;
      // Leaves are lighter towards the top of the crown and, more strongly, towards the top of
      // their cluster, which gives the flat discs some volume.
      const float light = 0.48f + 0.15f * at.y + 0.5f * offset.y + random.Range(-0.05f, 0.05f);
      canvas.Disc(Vec2(left, 0) + centre + at * radii, random.Range(0.012f, 0.026f),
                  {light * 1.04f, light, light * 0.92f, 1});
    }
  }
}

void DrawPalm(MapCanvas& canvas, float left, Generator& random) {
  const Vec2 crown(left + 0.52f, 0.72f);
  canvas.Stroke(Rounded<Vec2>({{left + 0.44f, 0.02f}, {left + 0.52f, 0.3f}, crown}, false), 0.036f,
                {0.78f, 0.46f, 0.98f, 1});
  constexpr int kFronds = 15, kLeaflets = 14;
  for (int frond = 0; frond < kFronds; ++frond) {
    // Steps of 7 among 15 visit each frond once, in the order 0, 7, 14, 6 and so on, so that
    // neighbours don't overlap in sequence. The headings spread from -115 to 115 degrees, with 0
    // straight up.
    const Vec2 direction = DirectionOf(-115 + 230 * static_cast<float>(frond * 7 % kFronds) / (kFronds - 1));
    const float light = random.Range(0.36f, 0.62f);
    for (int leaflet = 0; leaflet < kLeaflets; ++leaflet) {
      const float along = static_cast<float>(leaflet + 1) / kLeaflets;
      // The sag grows with the square of the distance: a frond's tip hangs 0.19 below its straight
      // line, its middle about 0.05.
      const Vec2 at = crown + direction * along * 0.43f - Vec2(0, 0.19f * Square(along));
      const Vec2 blade = RightOf(direction) * 0.05f * std::sin(along * 2.7f + 0.3f), droop(0, 0.03f);
      canvas.Stroke({at + blade - droop, at, at - blade - droop}, 0.017f, Opaque(Vec3(light + 0.1f * along)));
    }
  }
}

void DrawConifer(MapCanvas& canvas, float left, Generator& random) {
  canvas.Stroke({{left + 0.5f, 0.02f}, {left + 0.5f, 0.5f}}, 0.04f, {0.55f, 0.28f, 0.36f, 1});
  for (int bough = 0; bough < 420; ++bough) {
    // Boughs are drawn from the bottom up, so higher ones cover lower ones. Their reach shrinks
    // from 0.45 at the lowest to almost nothing at the top.
    const float y = 0.2f + 0.77f * static_cast<float>(bough) / 420, reach = random.Range(-1, 1) * (1 - y) * 0.56f;
    const float light = random.Range(0.34f, 0.56f) + 0.12f * y;
    canvas.Stroke({{left + 0.5f + reach * 0.3f, y}, {left + 0.5f + reach, y - 0.03f - std::abs(reach) * 0.2f}}, 0.022f,
                  Opaque(Vec3(light)));
  }
}

}  // namespace

ImageData PaintGroundDetail() {
  constexpr int kSide = 512;
  // Nothing in it is larger than a sixteenth of the picture, so that its repeats don't show.
  const auto bumps = [](Vec2 uv) { return FractalNoise(uv * 16.0f + 0.3f, 4, 1, 0.5f, 16); };
  return PaintPixels(kSide, [&](int x, int y) {
    const Vec2 uv = Vec2(x, y) / static_cast<float>(kSide), east(1.0f / kSide, 0), north(0, 1.0f / kSide);
    // Differences between the pixels on either side give the slope; it is stored around 0.5
    // because a channel can't hold negative values.
    const Vec2 slope = Vec2(bumps(uv + east) - bumps(uv - east), bumps(uv + north) - bumps(uv - north)) * 1.5f;
    return Vec4(slope + 0.5f, 0.5f + 0.5f * FractalNoise(uv * 16.0f + 0.6f, 5, 2, 0.85f, 16), Crowns(uv, 46));
  });
}

ImageData PaintStreetPattern() {
  constexpr int kSide = 2048;
  /// The shader multiplies by the inverse.
  constexpr float kAverage = 0.4f;
  // One pixel per metre, with the corner at 0.5 so that whole metres fall on the edges between
  // pixels.
  MapCanvas canvas({Vec2(0.5f), kSide - 1, kSide});
  DrawBlocks(canvas, true, kSide);
  DrawBlocks(canvas, false, kSide / 2.0f);
  return PaintPixels(kSide, [&](int x, int y) {
    const bool dense = y < kSide / 2;
    // Relative to the average, colours lie around 1. Scaled by 0.4, they can reach 2.5 times the
    // average before SetPixel cuts them off.
    const Vec3 relative = Vec3(canvas.Pixel(x, y)) / (dense ? StreetBlocks::kDenseColour : StreetBlocks::kSuburbColour);
    return Vec4(relative * kAverage, LampLight(Vec2(x, y % (kSide / 2)) + 0.5f, dense));
  });
}

ImageData PaintFacade() {
  constexpr int kWindowPixels = 16;
  return PaintPixels(static_cast<int>(kFacadeWindows) * kWindowPixels, [](int x, int y) {
    const int column = x / kWindowPixels, floor = y / kWindowPixels, across = x % kWindowPixels,
              down = y % kWindowPixels;
    const float window = across >= 4 && across < 13 && down >= 4 && down < 12;
    // Whole floors tend to be lit or dark together.
    const float awake = CellRandom(column, floor, 1) * 0.7f + CellRandom(column / 8, floor, 2) * 0.3f;
    return Vec4(window, window * Ramp(0.5f, 0.72f, awake), CellRandom(column, floor, 3), across >= 1 && down >= 3);
  });
}

ImageData PaintTrees() {
  constexpr int kTreePixels = 192;
  // The canvas must be square, so the trees stand at y = 0..1 in its top quarter, and only those
  // 192 of its 768 rows are wanted.
  MapCanvas canvas({{0, -3}, 4, 4 * kTreePixels});
  Generator random(4);
  DrawLeafy(canvas, 0, {0.5f, 0.57f}, {0.47f, 0.4f}, random);
  DrawPalm(canvas, 1, random);
  DrawConifer(canvas, 2, random);
  DrawLeafy(canvas, 3, {0.5f, 0.42f}, {0.47f, 0.45f}, random);
  ImageData trees(4 * kTreePixels, kTreePixels);
  trees.Paste(canvas.ToImage(), 0, 0);
  // Clear pixels take a leaf's colour, or the smaller mipmaps would have dark rims.
  for (size_t pixel = 0; pixel < trees.pixels.size(); pixel += 4) {
    // Fills the three colour bytes and leaves alpha at 0.
    if (trees.pixels[pixel + 3] == 0) std::fill_n(&trees.pixels[pixel], 3, 125);
  }
  return trees;
}

}  // namespace kv::bake
