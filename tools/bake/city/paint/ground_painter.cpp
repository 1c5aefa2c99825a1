#include "bake/city/paint/ground_painter.h"

#include "bake/city/land/noise.h"
#include "bake/city/land/palette.h"

namespace kv::bake {
namespace {

/// The relief map's alpha spans this many metres across the shore.
constexpr float kShoreRange = 160;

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

ImageData GroundPainter::ColourMap(const MapSquare& square, std::span<const ScatterItem> items) const {
  MapCanvas canvas(square);
  DrawWays(canvas);
  for (const ScatterItem& item : land_.city.climate == Climate::urban ? items.first(0) : items) {
    const Vec2 offset = glm::abs(item.position - square.Centre());
    if (item.IsTree() || std::max(offset.x, offset.y) > square.size / 2 + 30) continue;
    canvas.Fill(FootprintOf(item).Grown(3).Corners(), Vec4(0.1f, 0.1f, 0.08f, 0.3f));
    canvas.Fill(FootprintOf(item).Corners(), Vec4(item.roofColour, 0.85f));
  }
  return Overlaid(canvas, square.pixels, [&](int x, int y) { return cover_.At(square.PointOf(x, y)).colour; });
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
  const ImageData colours = ColourMap(square, items);
  const Vec3 sun = Normalized(Vec3(-0.5f, 0.8f, 0.45f));
  return Overlaid(canvas, square.pixels, [&](int x, int y) {
    const float light = std::max(Dot(NormalAt(square.PointOf(x, y), square.PixelSize()), sun), 0.0f) / sun.y;
    return Vec3(colours.Get(x, y).ToVec4()) * (0.52f + 0.52f * light);
  });
}

}  // namespace kv::bake
