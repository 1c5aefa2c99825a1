#pragma once

#include <span>

#include "bake/city/land/land_cover.h"
#include "bake/city/paint/map_canvas.h"
#include "world/streaming/ground/scatter_data.h"

namespace kv::bake {

/// Paints the pictures of a city's ground; content/shaders/include/terrain.glsl says what their channels hold.
class GroundPainter {
 public:
  explicit GroundPainter(const LandCover& cover) : cover_(cover), land_(cover.land) {}

  /// The ground's own colour, with roads and with the houses among `items`; with `calmMetres`, the ground under them is
  /// averaged over about that many metres and, above the trees, drawn as a chart draws snow and scree.
  ImageData ColourMap(const MapSquare& square, std::span<const ScatterItem> items = {}, float calmMetres = 0) const;
  ImageData ReliefMap(const MapSquare& square) const;
  /// For the mountains, over the whole city: the sine of the height at which the morning and evening sun clears the
  /// ridges.
  ImageData HorizonMap() const;
  /// The whole city, with the border of the flyable area.
  ImageData Minimap() const;
  /// A finished map, with shaded hills and the airports' pavements.
  ImageData Chart(const MapSquare& square, std::span<const ScatterItem> items = {}) const;

 private:
  Vec3 NormalAt(Vec2 point, float pixelSize) const;
  void DrawWays(MapCanvas& canvas) const;

  const LandCover& cover_;
  const Landscape& land_;
};

}  // namespace kv::bake
