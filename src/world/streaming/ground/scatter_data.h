#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/math.h"

namespace kv {

/// A tree or a plain building that stands on the ground.
struct ScatterItem {
  enum class Shape : uint8_t { Broadleaf, Palm, Conifer, Bush, House, Block, GlassTower };

  Shape shape = Shape::Broadleaf;
  /// (x, z) from the corner of its tile.
  Vec2 position;
  /// Across, up and along, in metres.
  Vec3 size;
  float heading = 0;
  /// Of walls or leaves.
  Vec3 colour{1};
  Vec3 roofColour{1};

  bool IsTree() const { return shape < Shape::House; }
  /// How large it looks, in metres; it is drawn up to a multiple of this away.
  float Prominence() const { return size.y + 0.25f * glm::max(size.x, size.z); }
};

/// The scattered things of one tile, as a ".scatter" file. Meshes are made from them only near the camera.
struct ScatterData {
  /// Items of one square, the most prominent first.
  struct Cell {
    Vec2 corner;
    uint32_t first = 0;
    uint32_t count = 0;
  };

  float cellSize = 0;
  std::vector<Cell> cells;

  ScatterItem Item(uint32_t index) const;

  /// Positions must be in 0..8192.
  static Bytes Encode(std::vector<ScatterItem> items, int cellSize);
  /// Throws when the file is damaged.
  static ScatterData Decode(std::string_view file);

 private:
  Bytes packed_;
  uint32_t count_ = 0;
};

}  // namespace kv
