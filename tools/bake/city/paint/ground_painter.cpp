#include "bake/city/paint/ground_painter.h"

#include "bake/city/land/noise.h"
#include "bake/city/land/palette.h"

namespace kv::bake {
namespace {

/// The relief map's alpha spans this many metres across the shore.
constexpr float kShoreRange = 160;
/// A mountain chart finer than this many metres a pixel has contour lines, one every `kContourMetres` and a bolder one
/// every `kIndexContourMetres`.
constexpr float kContourPixelLimit = 4;
constexpr float kContourMetres = 20;
constexpr float kIndexContourMetres = 100;
constexpr unsigned kContourColour = 0x4a3b2c;
/// Such a chart's ground is coloured as an average over about this many metres.
constexpr float kCalmMetres = 48;
constexpr float kReliefExaggeration = 2.5f;
constexpr float kSnowBrightness = 0.6f;
constexpr float kTreelessMetres = 4500;
constexpr float kRubbleBandMetres = 85;
constexpr unsigned kIceColour = 0xc3d1da;
constexpr float kBareBrightness = 0.42f;
constexpr unsigned kBareColour = 0x857a6a;
constexpr unsigned kSnowColour = 0xeef2f6;

/// How much of a line along the levels covers a pixel: `spacing` metres apart, `width` pixels wide, where the height is
/// `height` and rises `rise` metres a pixel.
float ContourInk(float height, float rise, float spacing, float width) {
  const float phase = height / spacing;
  const float pixels = std::abs(phase - std::round(phase)) * spacing / std::max(rise, 1e-3f);
  // Where the lines would crowd closer than a few pixels, they fade rather than merge into a smudge.
  const float crowding = Ramp(spacing / 5, spacing / 2.5f, rise);
  return Clamp01(width / 2 + 0.5f - pixels) * (1 - crowding);
}

float HorizonAt(const Field& heights, Vec2 point) {
  const float own = heights.At(point);
  float horizon = 0;
  for (const float heading : {100.0f, 260.0f}) {
    const Vec2 direction = DirectionOf(heading);
    float steepest = 0;
    for (float distance = 250; distance < 9000; distance *= 1.45f) {
      steepest = std::max(steepest, (heights.At(point + direction * distance) - own) / distance);
    }
    horizon += steepest / std::sqrt(1 + Square(steepest)) / 2;
  }
  return horizon;
}

MapSquare WholeCity(const CityDescription& city) { return {Vec2(-city.HalfSize()), 2 * city.HalfSize(), 1024}; }

Strip FootprintOf(const ScatterItem& item) {
  return {item.position, DirectionOf(item.heading), item.size.z, item.size.x};
}

ImageData Overlaid(const MapCanvas& canvas, int pixels, const std::function<Vec3(int, int)>& under) {
  return PaintPixels(pixels, [&](int x, int y) {
    const Vec4 over = canvas.Pixel(x, y);
    return Vec4(under(x, y) * (1 - over.a) + Vec3(over), 1);
  });
}

/// Snow and bare ground in two clear tints, as a chart draws them, rather than in patches of every shade between;
/// the scree keeps a fine grain.
Vec3 ChartTint(Vec3 ground, Vec2 point, int seed) {
  const float brightness = Dot(ground, Vec3(0.3f, 0.55f, 0.15f));
  const float snow = Ramp(kSnowBrightness - 0.12f, kSnowBrightness + 0.1f, brightness);
  const Vec3 bare = Lerp(ground * (kBareBrightness / std::max(brightness, 0.05f)), Rgb(kBareColour), 0.35f) *
                    (1 + 0.07f * Noise(point / 7.0f, seed));
  return Lerp(bare, Rgb(kSnowColour), snow);
}

}  // namespace

ImageData GroundPainter::HorizonMap() const {
  const MapSquare square = WholeCity(land_.city);
  return PaintPixels(square.pixels,
                     [&](int x, int y) { return Vec4(Vec3(HorizonAt(land_.heights, square.PointOf(x, y))), 1); });
}

ImageData GroundPainter::Minimap() const {
  const MapSquare square = WholeCity(land_.city);
  const ImageData chart = Chart(square);
  return PaintPixels(square.pixels, [&](int x, int y) {
    const Vec2 point = square.PointOf(x, y);
    Vec3 colour(chart.Get(x, y).ToVec4());
    // Paler, calmer land keeps the markers and the shores clear.
    if (land_.city.climate != Climate::tropical && land_.Shore(point) > 0) colour = Lerp(colour, Rgb(0xb4b49c), 0.34f);
    const float beyond =
        (std::max(std::abs(point.x), std::abs(point.y)) - land_.city.flyableHalfSizeMetres) / square.PixelSize();
    colour = Lerp(colour, Rgb(0x101c2c), beyond > 0 ? 0.5f : 0);
    return Vec4(Lerp(colour, Vec3(1), 0.55f * Clamp01(1.6f - std::abs(beyond))), 1);
  });
}

void GroundPainter::DrawWays(MapCanvas& canvas) const {
  for (const auto& stream : land_.streams) {
    for (const auto& [width, colour] : {std::pair(30.0f, 0x77786cu), std::pair(14.0f, 0x7f9fa2u)}) {
      // A river narrows towards its source, and higher up it is ice.
      for (size_t index = 1; index < stream.size() && stream[index].y < 4700; ++index) {
        const float size = InverseLerp(0, 45, static_cast<float>(stream.size() - index));
        canvas.Stroke({OnMap(stream[index - 1]), OnMap(stream[index])}, width * size, Vec4(Rgb(colour), 1));
      }
    }
  }
  for (AreaDescription road : land_.city.roads) {
    const bool trail = land_.city.climate == Climate::alpine;
    canvas.Draw(road, Vec4(Rgb(trail ? 0xa8987a : 0x77767a), 0.92f));
    if (road.widthMetres < 20) continue;
    road.widthMetres = 3;
    canvas.Draw(road, Vec4(Rgb(0xb0ada4), 0.8f));
  }
}

ImageData GroundPainter::ColourMap(const MapSquare& square, std::span<const ScatterItem> items,
                                   float calmMetres) const {
  MapCanvas canvas(square);
  DrawWays(canvas);
  for (const ScatterItem& item : land_.city.climate == Climate::urban ? items.first(0) : items) {
    const Vec2 offset = glm::abs(item.position - square.Centre());
    if (item.IsTree() || std::max(offset.x, offset.y) > square.size / 2 + 30) continue;
    canvas.Fill(FootprintOf(item).Grown(3).Corners(), Vec4(0.1f, 0.1f, 0.08f, 0.3f));
    canvas.Fill(FootprintOf(item).Corners(), Vec4(item.roofColour, 0.85f));
  }
  if (calmMetres <= 0) {
    return Overlaid(canvas, square.pixels, [&](int x, int y) { return cover_.At(square.PointOf(x, y)).colour; });
  }
  // A blur with binomial weights, on a grid as fine as the blur's steps and blended between its points.
  const float step = calmMetres / 4;
  const int side = static_cast<int>(std::ceil(square.size / step)) + 1;
  std::vector<Vec3> calm(static_cast<size_t>(side) * static_cast<size_t>(side));
  ParallelFor(side, [&](int row) {
    constexpr std::array<float, 5> kWeights{1, 4, 6, 4, 1};
    for (int column = 0; column < side; ++column) {
      Vec3 sum(0);
      for (int across = 0; across < 5; ++across) {
        for (int up = 0; up < 5; ++up) {
          const Vec2 point = square.corner + (Vec2(column, row) + Vec2(across - 2, up - 2)) * step;
          sum += cover_.At(point).colour * (kWeights[across] * kWeights[up]);
        }
      }
      calm[static_cast<size_t>(row) * side + column] = sum / 256.0f;
    }
  });
  return Overlaid(canvas, square.pixels, [&](int x, int y) {
    const Vec2 cell = glm::clamp((square.PointOf(x, y) - square.corner) / step, Vec2(0), Vec2(side - 1.001f));
    const glm::ivec2 low(cell);
    const Vec2 part = cell - Vec2(low);
    const auto at = [&](int column, int row) { return calm[static_cast<size_t>(row) * side + column]; };
    const Vec3 ground = Lerp(Lerp(at(low.x, low.y), at(low.x + 1, low.y), part.x),
                             Lerp(at(low.x, low.y + 1), at(low.x + 1, low.y + 1), part.x), part.y);
    // Above the trees the ground is snow or scree.
    const Vec2 point = square.PointOf(x, y);
    const float high = Ramp(kTreelessMetres - 200, kTreelessMetres + 200, land_.SurfaceHeight(point));
    if (high <= 0) return ground;
    Vec3 tinted = ChartTint(ground, point, land_.city.seed);
    // A glacier shows as ice streaked with the bands of rubble that it carries along its valley.
    const float valley = land_.ValleyDistance(point);
    const float glacier = Ramp(4680, 4800, land_.SurfaceHeight(point)) * Ramp(330, 230, valley);
    if (glacier > 0) {
      const float wave = std::sin(valley / kRubbleBandMetres * 2 * kPi + 3 * Noise(point / 140.0f, land_.city.seed));
      const float band = 0.65f * Ramp(0.55f, 0.95f, wave) * (0.7f + 0.3f * Noise(point / 11.0f, land_.city.seed + 1));
      tinted = Lerp(tinted, Lerp(Rgb(kIceColour), Rgb(kBareColour), band), glacier * 0.75f);
    }
    return Lerp(ground, tinted, high);
  });
}

Vec3 GroundPainter::NormalAt(Vec2 point, float pixelSize) const {
  const float step = std::max(pixelSize, Landscape::kCellSize) / 2;
  const auto rise = [&](Vec2 offset) {
    return land_.SurfaceHeight(point + offset) - land_.SurfaceHeight(point - offset);
  };
  Vec2 slope = Vec2(rise({step, 0}), rise({0, step})) / (2 * step);
  if (const float steepness = Length(slope); steepness > 0.15f && pixelSize < Landscape::kCellSize) {
    // Ribs and chutes too fine for the heights run down the steep faces.
    slope += RightOf(slope) * (0.42f * Noise(Vec2(point.x + point.y, point.x - point.y) / 75.0f, land_.city.seed));
  }
  return Normalized(Vec3(-slope.x, 1, -slope.y));
}

ImageData GroundPainter::ReliefMap(const MapSquare& square) const {
  return PaintPixels(square.pixels, [&](int x, int y) {
    const Vec2 point = square.PointOf(x, y);
    const float shore = 0.5f + land_.Shore(point) / kShoreRange;
    const Cover cover = shore > 0.4f ? cover_.At(point) : Cover();
    // Coarse steps cost nothing to the eye and halve the file.
    const auto stepped = [](float value, float steps) { return std::round(value * steps) / steps * 0.5f + 0.5f; };
    const float growth = stepped(cover.canopy - (land_.city.climate == Climate::alpine ? cover.rock : cover.lamps), 6);
    if (land_.city.climate == Climate::urban) {
      const District& district = cover_.districts[cover_.DistrictAt(point)];
      return Vec4(static_cast<float>(district.gridCode) / 255,
                  stepped(district.floors > 0 ? cover.builtUp : -cover.builtUp, 8), growth, shore);
    }
    const Vec3 normal = NormalAt(point, square.PixelSize());
    return Vec4(stepped(normal.x, 50), stepped(normal.z, 50), growth, shore);
  });
}

ImageData GroundPainter::Chart(const MapSquare& square, std::span<const ScatterItem> items) const {
  MapCanvas canvas(square);
  for (const ScatterItem& item : land_.city.climate == Climate::urban ? items : items.first(0)) {
    if (!item.IsTree()) canvas.Fill(FootprintOf(item).Corners(), Vec4(item.roofColour * 1.15f, 0.85f));
  }
  for (const AirportLayout& airport : land_.airports) {
    for (const Strip& taxiway : airport.taxiways) canvas.Fill(taxiway.Corners(), Vec4(Rgb(kTaxiwayColour), 1));
    for (const auto& apron : airport.aprons) canvas.Fill(apron.strip.Corners(), Vec4(Rgb(kConcreteColour), 1));
    // From far off a runway is drawn as a bold line.
    const bool symbol = square.PixelSize() > 30;
    for (const auto& runway : airport.runways) {
      canvas.Fill(runway.strip.Grown(symbol ? square.PixelSize() * 1.5f : 0).Corners(),
                  Vec4(Rgb(symbol ? 0xffffff : kAsphaltColour), 1));
    }
  }
  const bool contoured = land_.city.climate == Climate::alpine && square.PixelSize() < kContourPixelLimit;
  // Up close the patches of snow and scree would read as noise; a chart shows the lie of the land.
  const ImageData colours = ColourMap(square, items, contoured ? kCalmMetres : 0);
  const Vec3 sun = Normalized(Vec3(-0.5f, 0.8f, 0.45f));
  std::vector<float> heights;
  if (contoured) {
    heights.resize(static_cast<size_t>(square.pixels) * static_cast<size_t>(square.pixels));
    for (int y = 0; y < square.pixels; ++y) {
      for (int x = 0; x < square.pixels; ++x)
        heights[y * square.pixels + x] = land_.heights.Smooth(square.PointOf(x, y));
    }
  }
  const auto heightAt = [&](int x, int y) {
    return heights[std::clamp(y, 0, square.pixels - 1) * square.pixels + std::clamp(x, 0, square.pixels - 1)];
  };
  return Overlaid(canvas, square.pixels, [&](int x, int y) {
    Vec3 normal = NormalAt(square.PointOf(x, y), square.PixelSize());
    // Close up the slopes are steepened for the light, so that the folds of the ground stand out.
    if (contoured) normal = Normalized(Vec3(normal.x * kReliefExaggeration, normal.y, normal.z * kReliefExaggeration));
    const float light = std::max(Dot(normal, sun), 0.0f) / sun.y;
    Vec3 colour = Vec3(colours.Get(x, y).ToVec4()) * (0.52f + 0.52f * light);
    if (!contoured) return colour;
    const float height = heightAt(x, y);
    const float rise =
        Length(Vec2(heightAt(x + 1, y) - heightAt(x - 1, y), heightAt(x, y + 1) - heightAt(x, y - 1))) / 2;
    const float ink = std::max(0.4f * ContourInk(height, rise, kContourMetres, 1.1f),
                               0.75f * ContourInk(height, rise, kIndexContourMetres, 1.8f));
    return Lerp(colour, Rgb(kContourColour), ink);
  });
}

}  // namespace kv::bake
