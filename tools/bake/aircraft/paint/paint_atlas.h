#pragma once

#include <vector>

#include "bake/aircraft/aircraft_description.h"
#include "bake/geometry/mesh_tools.h"

namespace kv::bake {

/// A surface that gets a piece of the livery picture to itself.
struct Chart {
  Paint paint = Paint::Body;
  bool isHull = false;
  /// In the aircraft's frame, with UVs in metres. On a wing the red of a vertex is its fraction of the chord.
  MeshData surface;
  std::vector<std::vector<Vec2>> seams;  // Panel lines, in the same UVs.
  float detail = 1;                      // Texel density, relative to the fuselage's.
};

/// Small pictures that every livery has in the same place.
enum class Cell { Fan, Radial, Hub, CabinWindow, CargoDoor };

/// Lays an aircraft's surfaces out on one picture. Its layout is known only when all are in, so until `Resolve` a
/// mesh carries the number of its chart in the alpha of its vertices.
class PaintAtlas {
 public:
  static constexpr int kWidth = 2048;
  static constexpr int kHeight = 1024;
  static constexpr int kCellSize = 96;  // Cells and swatches fill the bottom row.

  /// Returns the chart's number.
  int Add(Chart chart);
  /// Marks a mesh whose UVs are those of a chart.
  static MeshData OnChart(MeshData mesh, int chart);
  /// Gives a mesh one flat paint, times its vertex colours.
  static MeshData Painted(MeshData mesh, Paint paint, float brightness = 1);
  /// Marks a mesh whose UVs run from 0 to 1 across a cell.
  static MeshData OnCell(MeshData mesh, Cell cell);
  /// Top left corners, in texels.
  static Vec2 CornerOf(Paint swatch);
  static Vec2 CornerOf(Cell cell);

  void Pack();
  /// Turns a marked mesh's UVs into the picture's.
  void Resolve(MeshData& mesh) const;
  Vec2 TexelOf(size_t chart, Vec2 uv) const;
  float TexelsPerMetre() const { return density_; }
  const std::vector<Chart>& Charts() const { return charts_; }

 private:
  bool TryPacking(float density);

  std::vector<Chart> charts_;
  std::vector<Vec2> origins_;  // The texel of each chart's UV (0, 0).
  float density_ = 1;
};

}  // namespace kv::bake
