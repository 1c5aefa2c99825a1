/*
 * Splits a triangle mesh into the parts inside and outside a convex volume, and gathers the edges
 * along the cut. The volume is a list of planes that `Behind` and `Within` extend, and a point is
 * inside when it lies behind all of them. `Cut` clips each triangle by every plane; triangles that
 * stay whole pass through a `TriangleCopier` and keep their shared vertices, while cut ones become
 * polygons with vertices of their own. A volume without planes holds everything.
 */
#include "bake/geometry/mesh_cutting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace kv::bake {
namespace {

using Polygon = std::vector<MeshVertex>;

// A true distance only while the normal has length 1, which `Behind` ensures. Negating the whole
// plane negates the height, so `-plane` stands for the other side.
float Height(Vec4 plane, Vec3 point) { return glm::dot(Vec3(plane), point) - plane.w; }

MeshVertex Between(const MeshVertex& a, const MeshVertex& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::normalize(glm::mix(a.normal, b.normal, t)), glm::mix(a.uv, b.uv, t),
          glm::mix(a.color, b.color, t)};
}

/// The part of the polygon behind the plane.
Polygon Clip(const Polygon& polygon, Vec4 plane) {
  Polygon kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const MeshVertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
    const float start = Height(plane, from.position), end = Height(plane, to.position);
    if (start <= 0) kept.push_back(from);
    // Heights of 1 and -3 put the new corner at t = 1 / 4. A corner exactly on the plane makes the
    // product 0, so it is kept once and not added again as a crossing.
    if (start * end < 0) kept.push_back(Between(from, to, start / (start - end)));
  }
  return kept.size() < 3 ? Polygon{} : kept;
}

void CollectEdges(const Polygon& polygon, const ConvexVolume& volume, CutMesh& result) {
  constexpr float kOnPlane = 2e-5f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const MeshVertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
    // Both ends must lie on the same plane. The tolerance absorbs the rounding in interpolated
    // corners.
    const auto holdsEdge = [&](Vec4 plane) {
      return std::abs(Height(plane, from.position)) < kOnPlane && std::abs(Height(plane, to.position)) < kOnPlane;
    };
    if (std::ranges::any_of(volume.planes, holdsEdge)) result.edges.push_back({from, to});
  }
}

/// Copies whole triangles into a mesh, sharing their vertices as the source did.
class TriangleCopier {
 public:
  TriangleCopier(const MeshData& source, MeshData& target)
      : source_(source), target_(target), copies_(source.positions.size(), kNone) {}

  void Copy(size_t firstIndex) {
    for (size_t corner = 0; corner < 3; ++corner) {
      const uint32_t index = source_.indices[firstIndex + corner];
      // Each target has its own table from source to copied index, so a vertex on the border
      // between whole triangles is added once to either mesh.
      if (copies_[index] == kNone) copies_[index] = AddVertex(target_, VertexAt(source_, index));
      target_.indices.push_back(copies_[index]);
    }
  }

 private:
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  const MeshData& source_;
  MeshData& target_;
  std::vector<uint32_t> copies_;
};

}  // namespace

ConvexVolume& ConvexVolume::Behind(Vec3 point, Vec3 normal) {
  normal = glm::normalize(normal);
  planes.emplace_back(normal, glm::dot(normal, point));
  return *this;
}

ConvexVolume& ConvexVolume::Within(const std::vector<Vec3>& outline, Vec3 axis) {
  const Vec3 middle = std::accumulate(outline.begin(), outline.end(), Vec3(0)) / static_cast<float>(outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    // The plane holds the outline's edge and runs along `axis`. An edge parallel to the axis, or a
    // repeated point, gives no usable normal and is skipped.
    const Vec3 normal = glm::cross(outline[(i + 1) % outline.size()] - outline[i], axis);
    if (glm::length(normal) < 1e-6f) continue;
    // The outline's middle must end up behind each plane, so the outline may run in either
    // direction.
    Behind(outline[i], glm::dot(normal, middle - outline[i]) < 0 ? normal : -normal);
  }
  return *this;
}

float ConvexVolume::Distance(Vec3 point) const {
  float distance = std::numeric_limits<float>::lowest();
  for (Vec4 plane : planes) distance = std::max(distance, Height(plane, point));
  return distance;
}

CutMesh Cut(const MeshData& mesh, const ConvexVolume& volume) {
  CutMesh result;
  TriangleCopier inside(mesh, result.inside), outside(mesh, result.outside);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Polygon triangle = {VertexAt(mesh, mesh.indices[i]), VertexAt(mesh, mesh.indices[i + 1]),
                        VertexAt(mesh, mesh.indices[i + 2])};
    Polygon overlap = triangle;
    for (Vec4 plane : volume.planes) overlap = Clip(overlap, plane);
    const auto isInside = [&](const MeshVertex& corner) { return volume.Distance(corner.position) <= 0; };
    if (overlap.empty()) {
      outside.Copy(i);
    } else if (std::ranges::all_of(triangle, isInside)) {
      inside.Copy(i);
    } else {
      AddPolygon(result.inside, overlap);
      CollectEdges(overlap, volume, result);
      // Each plane slices off what lies in front of it and passes on the rest, so the outside
      // pieces do not overlap. What remains after the last plane is the overlap, which is already
      // in `inside`.
      for (Vec4 plane : volume.planes) {
        AddPolygon(result.outside, Clip(triangle, -plane));
        triangle = Clip(triangle, plane);
      }
    }
  }
  return result;
}

}  // namespace kv::bake
