#pragma once

#include <array>
#include <vector>

#include "bake/geometry/mesh_tools.h"

namespace kv::bake {

/// A convex region of space, bounded by planes that face outwards.
struct ConvexVolume {
  std::vector<Vec4> planes;  // (normal, offset): inside is where dot(normal, point) <= offset.

  /// Keeps only what lies behind the plane through `point`.
  ConvexVolume& Behind(Vec3 point, Vec3 normal);
  /// Keeps only what lies within the convex outline when looking along `axis`.
  ConvexVolume& Within(const std::vector<Vec3>& outline, Vec3 axis);
  /// Negative inside; outside, a little under the true distance near corners.
  float Distance(Vec3 point) const;
};

/// A mesh cut along the boundary of a volume.
struct CutMesh {
  MeshData inside;
  MeshData outside;
  std::vector<std::array<MeshVertex, 2>> edges;  // Along the cut.
};

CutMesh Cut(const MeshData& mesh, const ConvexVolume& volume);

}  // namespace kv::bake
