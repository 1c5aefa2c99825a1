#pragma once

#include <array>

#include "engine/assets/mesh_data.h"

namespace kv {

/// A square of ground that triangulates itself for a viewpoint. Right triangles are halved, always in pairs, wherever
/// their error would be seen, so there are no cracks inside it; a skirt hides those along its border.
class TerrainPatch {
 public:
  static constexpr int kCells = 128;
  static constexpr int kSide = kCells + 1;
  static constexpr int kPieces = 16;

  /// A compact part of the mesh, for leaving out what is behind the camera. They follow each other in the indices.
  struct Piece {
    uint32_t endIndex = 0;
    Bounds bounds;
  };
  using Pieces = std::array<Piece, kPieces>;

  /// `heights` and `importance` (how many times an error there counts) run row by row from the south-western corner.
  TerrainPatch(std::vector<float> heights, const std::vector<float>& importance, float cellSize);

  /// Refills `mesh` so that no error is larger than `errorAngle` radians from `eye`. Positions are from the corner.
  Pieces Triangulate(Vec3 eye, float errorAngle, MeshData& mesh) const;
  const Bounds& LocalBounds() const { return bounds_; }

 private:
  using Point = glm::ivec2;
  class Builder;

  static size_t IndexOf(Point point) { return static_cast<size_t>(point.y) * kSide + point.x; }
  Vec3 PositionOf(Point point) const {
    return {static_cast<float>(point.x) * cellSize_, heights_[IndexOf(point)], static_cast<float>(point.y) * cellSize_};
  }
  /// `point` halves the edge from `point - half` to `point + half`; it must be there before any of its `children`.
  void Measure(Point point, Point half, const std::array<Point, 4>& children, float importance);

  std::vector<float> heights_;
  /// For each sample and all that depend on it: the largest error in metres, and a radius that holds them.
  std::vector<float> errors_;
  std::vector<float> radii_;
  float cellSize_;
  Bounds bounds_;
};

}  // namespace kv
