#pragma once

#include "bake/city/city_files.h"
#include "bake/city/paint/ground_painter.h"

namespace kv::bake {

/// Bakes a city's ground: the streamed tiles with their pictures, trees and buildings, and what the root needs to draw
/// and to collide with all of it.
class TerrainTiles {
 public:
  TerrainTiles(CityFiles& files, const LandCover& cover, const GroundPainter& painter);

  /// Gives the city's root its `CityGround`, its colliders and the tiles' placeholders.
  void AddTo(Data& root);
  /// Of all tiles, at their world positions.
  const std::vector<ScatterItem>& Scatter() const { return scatter_; }

 private:
  struct Tile {
    glm::ivec2 index;
    Vec2 corner;
    std::vector<ScatterItem> scatter;
    std::vector<Data> placeholders;
  };

  bool IsOpenSea(Vec2 corner) const;
  int PixelsFor(Vec2 corner) const;
  Data PaintMaterial(const std::string& name, const MapSquare& square, int reliefPixels,
                     std::span<const ScatterItem> scatter);
  void BakeTile(Tile& tile);
  void AddScatter(Data& parent, const std::string& name, const Tile& tile, const std::vector<ScatterItem>& items,
                  int cellSize, float reach);
  std::string AddHeightfield();
  void AddColliders(Data& root, const std::string& heightfield);

  CityFiles& files_;
  const LandCover& cover_;
  const Landscape& land_;
  const GroundPainter& painter_;
  /// Empty outside the mountains.
  std::string horizonMap_;
  std::vector<Tile> tiles_;
  std::vector<ScatterItem> scatter_;
};

}  // namespace kv::bake
