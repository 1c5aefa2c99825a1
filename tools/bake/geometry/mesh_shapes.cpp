/*
 * Builds meshes from rings and outlines. `Revolve`, `Cylinder` and `Tube` lay out rings with
 * `Ellipse` and hand them to `Loft`, which adds vertices ring by ring, has `JoinRows` fill in the
 * triangles and then smooths the normals. Point i of ring r is vertex r * ringSize + i, and both
 * `JoinRows` and `CoarseLoft` rely on this layout. `Box` and `Extrude` assemble flat quads
 * instead, and `Extrude` closes its roof by ear clipping.
 */
#include "bake/geometry/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kv::bake {
namespace {

// Repeated points, repeated rings and rings of radius 0 all lead to triangles without area, which
// are left out here.
void AddTriangleWithArea(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const Vec3 normal = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  if (glm::length(normal) > 1e-8f) mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

Ring Ellipse(Vec3 centre, Quat rotation, Vec2 radii, int sides) {
  Ring ring;
  for (int i = 0; i <= sides; ++i) {
    // The modulo makes the last point exactly equal to the first. A ring of 8 sides has 9 points,
    // so its seam can carry a different u on either side.
    const float angle = 2 * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    ring.push_back(centre + rotation * Vec3(-std::sin(angle) * radii.x, -std::cos(angle) * radii.y, 0));
  }
  return ring;
}

/// How far a ring of a loft strays from a straight skin between two others.
float DistanceFromSkin(const MeshData& loft, size_t ringSize, size_t ring, size_t before, size_t after) {
  float distance = 0;
  for (size_t i = 0; i < ringSize; ++i) {
    const Vec3 start = loft.positions[before * ringSize + i];
    const Vec3 along = loft.positions[after * ringSize + i] - start,
               offset = loft.positions[ring * ringSize + i] - start;
    // The nearest point is sought on the segment between the two rings only. The lower bound
    // avoids dividing by zero where both rings coincide.
    const float t = std::clamp(glm::dot(offset, along) / std::max(glm::dot(along, along), 1e-9f), 0.0f, 1.0f);
    distance = std::max(distance, glm::distance(offset, along * t));
  }
  return distance;
}

// Twice the signed area of the triangle: (0,0), (1,0), (0,1) gives 1, and the opposite direction
// -1. Triangulate's clockwise outlines therefore have negative turns at convex corners.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

/// Ear clipping of a clockwise outline.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<uint32_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  std::vector<uint32_t> triangles;
  // Ends when fewer than three corners are left, or when a full round finds no ear, as can happen
  // if the outline crosses itself. The triangles found so far are returned then.
  for (size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size(); at = (at + 1) % left.size()) {
    const uint32_t a = left[(at + left.size() - 1) % left.size()], b = left[at], c = left[(at + 1) % left.size()];
    const auto intrudes = [&](uint32_t other) {
      const Vec2& point = outline[other];
      return other != a && other != b && other != c && Turn(outline[a], outline[b], point) <= 0 &&
             Turn(outline[b], outline[c], point) <= 0 && Turn(outline[c], outline[a], point) <= 0;
    };
    // A hollow corner, or one whose triangle holds another remaining point, is no ear yet. A
    // straight corner has a turn of 0 and may be removed.
    if (Turn(outline[a], outline[b], outline[c]) > 0 || std::ranges::any_of(left, intrudes)) {
      ++misses;
      continue;
    }
    triangles.insert(triangles.end(), {a, b, c});
    left.erase(left.begin() + static_cast<long>(at));
    misses = 0;
  }
  return triangles;
}

}  // namespace

// Treats all of the mesh's vertices as rows from the first one on, so it must run before anything
// else is added.
void JoinRows(MeshData& mesh, size_t rowSize) {
  const auto count = static_cast<uint32_t>(rowSize);
  for (uint32_t row = 0; (row + 1) * count < mesh.positions.size(); ++row) {
    for (uint32_t i = 0; i + 1 < count; ++i) {
      const uint32_t a = row * count + i, b = a + 1, c = b + count, d = a + count;
      // The diagonals mirror about the middle of the rows, so that a symmetric body is meshed symmetrically.
      const bool firstHalf = i < (count - 1) / 2;
      // With rows of 5 points, the first two quads are split from a to c and the last two from b
      // to d.
      AddTriangleWithArea(mesh, a, b, firstHalf ? c : d);
      AddTriangleWithArea(mesh, firstHalf ? a : b, c, d);
    }
  }
}

MeshData Loft(const std::vector<Ring>& rings) {
  MeshData mesh;
  if (rings.size() < 2) return mesh;
  const auto count = static_cast<uint32_t>(rings[0].size());
  float across = 0;
  for (size_t row = 0; row < rings.size(); ++row) {
    const Ring& ring = rings[row];
    std::vector<float> along(count, 0);
    for (uint32_t i = 1; i < count; ++i) along[i] = along[i - 1] + glm::distance(ring[i], ring[i - 1]);
    for (uint32_t i = 0; row > 0 && i < count; ++i) {
      // v advances by the mean distance to the previous ring, so a whole ring shares one v even
      // where its points moved by different amounts.
      across += glm::distance(ring[i], rings[row - 1][i]) / static_cast<float>(count);
    }
    for (uint32_t i = 0; i < count; ++i)
      AddVertex(mesh, {.position = ring[i], .uv = {along[i] - along.back() / 2, across}});
  }
  JoinRows(mesh, count);
  // The angle matters only where vertices coincide, as at the seam of a closed ring. On a straight
  // pipe, 6 sides meet at 60 degrees and the seam is smoothed; 5 sides meet at 72 and it stays
  // sharp.
  constexpr float kSeamDegrees = 62;
  SmoothNormals(mesh, kSeamDegrees);
  return mesh;
}

MeshData CoarseLoft(const MeshData& loft, size_t ringSize, size_t rings, size_t sides) {
  std::vector<size_t> kept = {0, loft.positions.size() / ringSize - 1};
  // Starts from the two end rings and keeps adding the ring that strays furthest from the skin so
  // far. It stops early once no ring strays by more than 0.01.
  while (kept.size() < rings) {
    size_t worstRing = 0;
    float worstError = 0.01f;
    for (size_t gap = 0; gap + 1 < kept.size(); ++gap) {
      for (size_t ring = kept[gap] + 1; ring < kept[gap + 1]; ++ring) {
        const float error = DistanceFromSkin(loft, ringSize, ring, kept[gap], kept[gap + 1]);
        if (error <= worstError) continue;
        worstError = error;
        worstRing = ring;
      }
    }
    // Ring 0 is always kept, so 0 can stand for "none found".
    if (worstRing == 0) break;
    // `kept` must stay sorted, because neighbouring entries bound the gaps and give the order of
    // the rows.
    kept.insert(std::ranges::upper_bound(kept, worstRing), worstRing);
  }
  MeshData mesh;
  for (size_t ring : kept) {
    // Picks the nearest original point by rounded integer division: from 13 points to 5 sides, the
    // indices are 0, 2, 5, 7, 10 and 12. The first and last are always included, so a closed ring
    // stays closed.
    for (size_t side = 0; side <= sides; ++side) {
      AddVertex(mesh,
                VertexAt(loft, static_cast<uint32_t>(ring * ringSize + (side * (ringSize - 1) + sides / 2) / sides)));
    }
  }
  JoinRows(mesh, sides + 1);
  return mesh;
}

MeshData Revolve(const std::vector<Vec2>& profile, int sides) {
  std::vector<Ring> rings;
  rings.reserve(profile.size());
  for (Vec2 point : profile) rings.push_back(Ellipse({0, 0, point.y}, Quat(), Vec2(point.x), sides));
  return Loft(rings);
}

MeshData Box(Vec3 centre, Vec3 size) {
  MeshData mesh;
  for (Vec3 normal : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
    const Vec3 up = normal.y == 0 ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 right = glm::cross(normal, up);
    // For a box of size (2, 4, 6) about the origin, the first corner of the +x face is (1, 1, -1)
    // * (1, 2, 3) = (1, 2, -3).
    const auto corner = [&](float x, float y) { return centre + (normal + right * x + up * y) * size * 0.5f; };
    AddQuad(mesh, corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1));
  }
  return mesh;
}

MeshData Ellipsoid(Vec3 centre, Vec3 radii, int sides) {
  const int rows = std::max(3, sides / 2 + 1);
  std::vector<Vec2> profile;
  for (int row = 0; row <= rows; ++row) {
    const float angle = kPi * static_cast<float>(row) / static_cast<float>(rows);
    // The last radius is set to 0 outright, since the sine of a rounded pi is not quite 0 and the
    // pole would stay slightly open.
    profile.emplace_back(row == rows ? 0 : std::sin(angle), std::cos(angle));
  }
  MeshData mesh = Revolve(profile, sides);
  // On a unit sphere about the origin a position is its own normal. This must precede `Placed`,
  // which then corrects the normals for unequal radii.
  mesh.normals = mesh.positions;
  return Placed(std::move(mesh), centre, Quat(), radii);
}

MeshData Cylinder(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
  const Quat rotation = LookRotation(to - from);
  const Ring start = Ellipse(from, rotation, Vec2(fromRadius), sides);
  const Ring end = Ellipse(to, rotation, Vec2(toRadius), sides);
  // The far ring comes first so that the skin faces outwards, as with a falling z in `Revolve`.
  // The caps have their own vertices, which keeps the rims sharp; an end of radius 0 needs none.
  MeshData mesh = Loft({end, start});
  if (fromRadius > 0) Append(mesh, Cap(start, from - to));
  if (toRadius > 0) Append(mesh, Cap(end, to - from));
  return mesh;
}

MeshData Tube(const std::vector<Vec3>& path, Vec2 radii, int sides, Vec3 up) {
  std::vector<Ring> rings;
  for (size_t i = 0; i < path.size(); ++i) {
    // Inner points take their direction from both neighbours, the ends from their single one. It
    // points backwards so that later rings lie below earlier ones, as `Loft` expects.
    const Vec3 backwards = path[i == 0 ? 0 : i - 1] - path[std::min(i + 1, path.size() - 1)];
    rings.push_back(Ellipse(path[i], LookRotation(backwards, up), radii, sides));
  }
  return Loft(rings);
}

MeshData Extrude(std::vector<Vec2> outline, float bottom, float top) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) area += Turn(Vec2(0), outline[i], outline[(i + 1) % outline.size()]);
  // A positive sum means the outline runs counterclockwise, but `Triangulate` and the walls need
  // it clockwise.
  if (area > 0) std::ranges::reverse(outline);

  MeshData mesh;
  for (Vec2 point : outline) AddVertex(mesh, {.position = {point.x, top, point.y}, .uv = point});
  // Works only because the roof's points are the mesh's first vertices, so outline indices are
  // also vertex indices. The walls have to come after.
  mesh.indices = Triangulate(outline);
  float along = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 right = outline[i], left = outline[(i + 1) % outline.size()];
    const float width = glm::distance(left, right);
    AddQuad(mesh, {left.x, top, left.y}, {right.x, top, right.y}, {right.x, bottom, right.y}, {left.x, bottom, left.y},
            {along - width, 0}, {along, top - bottom});
    // Each wall continues u where the previous one ended: a first wall 4 wide covers -4..0 and the
    // next ends at -4.
    along -= width;
  }
  return mesh;
}

MeshData Cap(const Ring& ring, Vec3 normal) {
  MeshData mesh;
  normal = glm::normalize(normal);
  const Vec3 middle = std::accumulate(ring.begin(), ring.end(), Vec3(0)) / static_cast<float>(ring.size());
  const auto count = static_cast<uint32_t>(ring.size());
  for (Vec3 point : ring) AddVertex(mesh, {point, normal});
  AddVertex(mesh, {middle, normal});
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t next = (i + 1) % count;
    // Checked for each triangle, so the ring may run either way round. The middle is the last
    // vertex, number `count`.
    const bool clockwise = glm::dot(glm::cross(ring[i] - middle, ring[next] - middle), normal) > 0;
    AddTriangleWithArea(mesh, count, clockwise ? i : next, clockwise ? next : i);
  }
  return mesh;
}

}  // namespace kv::bake
