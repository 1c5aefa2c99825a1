/*
 * Builds shapes from sheets of quads: AddSheet walks a uv grid and asks a callback for positions
 * and normals, AddFace supplies one for a flat square, and the round shapes bend the sheet with
 * Around. Sheets append to the same MeshData but share no vertices, so normals can differ where
 * two of them meet.
 */
#include "engine/render/primitives.h"

#include <utility>

namespace kv {
namespace {

/// Adds a sheet of quads. `place` gives the position and normal for a uv; seen from the front, u runs to the right and
/// v down.
template <class Place>
void AddSheet(MeshData& mesh, int columns, int rows, Place place) {
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  const auto stride = static_cast<uint32_t>(columns + 1);
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const Vec2 uv = Vec2(column, row) / Vec2(columns, rows);
      const auto [position, normal] = place(uv);
      mesh.positions.push_back(position);
      mesh.normals.push_back(normal);
      mesh.uvs.push_back(uv);
      // The last row and column only close the quads before them.
      if (row == rows || column == columns) continue;
      const uint32_t corner = first + row * stride + column;
      // With one column the stride is 2, so the first quad's triangles are 0, 1, 3 and 0, 3, 2.
      for (const uint32_t step : {0u, 1u, stride + 1, 0u, stride + 1, stride}) mesh.indices.push_back(corner + step);
    }
  }
}

void AddFace(MeshData& mesh, Vec3 normal, Vec3 up, float height, int cells = 1) {
  // For the quad, -z cross +y gives +x, the way u grows.
  const Vec3 right = Cross(normal, up);
  AddSheet(mesh, cells, cells,
           [&](Vec2 uv) { return std::pair(normal * height + right * (uv.x - 0.5f) + up * (0.5f - uv.y), normal); });
}

// Turn 0 points to +z and 0.25 to -x.
Vec3 Around(float turn) { return {-std::sin(turn * 2 * kPi), 0, std::cos(turn * 2 * kPi)}; }

}  // namespace

MeshData MakeQuad() {
  MeshData mesh;
  AddFace(mesh, -kForward, kUp, 0);
  return mesh;
}

MeshData MakePlane(int cells) {
  MeshData mesh;
  AddFace(mesh, kUp, kForward, 0, cells);
  return mesh;
}

MeshData MakeCube() {
  MeshData mesh;
  for (const Vec3& normal : {kRight, -kRight, kForward, -kForward}) AddFace(mesh, normal, kUp, 0.5f);
  for (const Vec3& normal : {kUp, kDown}) AddFace(mesh, normal, kForward, 0.5f);
  return mesh;
}

MeshData MakeSphere(int segments) {
  MeshData mesh;
  AddSheet(mesh, segments, segments / 2, [](Vec2 uv) {
    const Vec3 normal = Around(uv.x) * std::sin(uv.y * kPi) + kUp * std::cos(uv.y * kPi);
    return std::pair(normal * 0.5f, normal);
  });
  return mesh;
}

MeshData MakeCylinder(int segments) {
  MeshData mesh;
  AddSheet(mesh, segments, 1, [](Vec2 uv) { return std::pair((Around(uv.x) * uv.y + kUp) * 0.5f, kUp); });
  AddSheet(mesh, segments, 1,
           [](Vec2 uv) { return std::pair(Around(uv.x) * 0.5f + kUp * (0.5f - uv.y), Around(uv.x)); });
  // The radius shrinks as v grows, the reverse of the top cap, so that the winding faces outwards
  // here too.
  AddSheet(mesh, segments, 1, [](Vec2 uv) { return std::pair((Around(uv.x) * (1 - uv.y) + kDown) * 0.5f, kDown); });
  return mesh;
}

}  // namespace kv
