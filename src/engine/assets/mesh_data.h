#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/math.h"

namespace kv {

/// Triangles in memory, clockwise seen from the front. Each attribute is empty or as long as `positions`.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  /// (0, 0) is the picture's top left.
  std::vector<Vec2> uvs;
  /// 0..1, stored as 8 bits a channel.
  std::vector<Vec4> colors;
  std::vector<uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
  Bounds ComputeBounds() const;

  /// As a glTF binary with one primitive.
  Bytes Encode() const;
  /// Throws when the file is damaged or an index is out of range.
  static MeshData Decode(std::string_view glb);
};

}  // namespace kv
