/*
 * Reads, adds, joins and transforms the vertices of meshes, and recomputes normals or thins out
 * triangles. `VertexAt` and `AddVertex` are the common path: the one substitutes defaults for
 * missing attributes, the other pads the arrays so that all four stay equally long. Functions that
 * take a mesh by value return a changed copy, while those that take a plain reference change the
 * caller's mesh. Wherever a change turns the surface over, `ReverseWinding` keeps the triangles in
 * step with the normals.
 */
#include "bake/geometry/mesh_tools.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/matrix.hpp>
#include <map>

namespace kv::bake {
namespace {

using PositionKey = std::array<long, 3>;

// Positions that round to the same step count as one place: 1 and 1.00001 both give 4096.
PositionKey KeyOf(Vec3 position) {
  constexpr float kStepsPerMetre = 4096;
  return {std::lround(position.x * kStepsPerMetre), std::lround(position.y * kStepsPerMetre),
          std::lround(position.z * kStepsPerMetre)};
}

Vec3 UnitOr(Vec3 vector, Vec3 fallback) {
  const float length = glm::length(vector);
  return length > 1e-12f ? vector / length : fallback;
}

void ReverseWinding(MeshData& mesh) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
}

void FillAttributes(MeshData& mesh) {
  const MeshVertex plain;
  mesh.normals.resize(mesh.positions.size(), plain.normal);
  mesh.uvs.resize(mesh.positions.size(), plain.uv);
  mesh.colors.resize(mesh.positions.size(), plain.color);
}

}  // namespace

MeshVertex VertexAt(const MeshData& mesh, uint32_t index) {
  MeshVertex vertex{mesh.positions[index]};
  if (index < mesh.normals.size()) vertex.normal = mesh.normals[index];
  if (index < mesh.uvs.size()) vertex.uv = mesh.uvs[index];
  if (index < mesh.colors.size()) vertex.color = mesh.colors[index];
  return vertex;
}

uint32_t AddVertex(MeshData& mesh, const MeshVertex& vertex) {
  // Without this, the first normal given to a mesh that had none would land at index 0 and belong
  // to the wrong vertex.
  FillAttributes(mesh);
  mesh.positions.push_back(vertex.position);
  mesh.normals.push_back(vertex.normal);
  mesh.uvs.push_back(vertex.uv);
  mesh.colors.push_back(vertex.color);
  return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Fans out from the first corner, so the polygon must be convex: five corners give (0,1,2),
// (0,2,3) and (0,3,4).
void AddPolygon(MeshData& mesh, std::span<const MeshVertex> corners) {
  if (corners.size() < 3) return;
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  for (const MeshVertex& corner : corners) AddVertex(mesh, corner);
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
  }
}

void AddQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvFrom, Vec2 uvTo) {
  // The cross product of the diagonals still gives a normal when two neighbouring corners
  // coincide.
  const Vec3 normal = UnitOr(glm::cross(c - a, d - b), {0, 1, 0});
  const MeshVertex corners[] = {
      {a, normal, uvFrom}, {b, normal, {uvTo.x, uvFrom.y}}, {c, normal, uvTo}, {d, normal, {uvFrom.x, uvTo.y}}};
  AddPolygon(mesh, corners);
}

void Append(MeshData& mesh, const MeshData& addition) {
  // Taken before any vertex is added, as the offset for the new indices. `addition` must be a
  // different object from `mesh`, or the loop would chase its own growing end.
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  for (uint32_t i = 0; i < addition.positions.size(); ++i) AddVertex(mesh, VertexAt(addition, i));
  for (uint32_t index : addition.indices) mesh.indices.push_back(first + index);
}

MeshData Transformed(MeshData mesh, const Mat4& matrix) {
  const Mat3 linear(matrix);
  // The inverse transpose keeps normals perpendicular under unequal scales: doubling x turns the
  // direction (1, 1, 0) into (0.5, 1, 0).
  const Mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  for (Vec3& position : mesh.positions) position = Vec3(matrix * Vec4(position, 1));
  for (Vec3& normal : mesh.normals) normal = UnitOr(normalMatrix * normal, normal);
  // A mirroring matrix has a negative determinant and would otherwise leave the triangles facing
  // inwards.
  if (glm::determinant(linear) < 0) ReverseWinding(mesh);
  return mesh;
}

MeshData Placed(MeshData mesh, Vec3 position, Quat rotation, Vec3 scale) {
  return Transformed(std::move(mesh), Compose(position, rotation, scale));
}

MeshData Mirrored(MeshData mesh) { return Transformed(std::move(mesh), Compose(Vec3(0), Quat(), Vec3(-1, 1, 1))); }

// The mirrored copy is complete before `Append` starts. Vertices on the x = 0 plane end up twice
// and are not merged.
MeshData WithMirrorImage(MeshData mesh) {
  Append(mesh, Mirrored(mesh));
  return mesh;
}

MeshData InsideOut(MeshData mesh) {
  for (Vec3& normal : mesh.normals) normal = -normal;
  ReverseWinding(mesh);
  return mesh;
}

// The back needs vertices of its own, because its normals are opposite.
MeshData DoubleSided(MeshData mesh) {
  Append(mesh, InsideOut(mesh));
  return mesh;
}

MeshData Tinted(MeshData mesh, Vec4 color) {
  // A mesh without colours first gets the default one, so that there is something to multiply.
  FillAttributes(mesh);
  for (Vec4& own : mesh.colors) own *= color;
  return mesh;
}

MeshData WithUv(MeshData mesh, Vec2 uv) {
  mesh.uvs.assign(mesh.positions.size(), uv);
  return mesh;
}

// Replaces all normals in two passes. The first sums the normals of each vertex's own triangles;
// the second adds those of other vertices at the same place whose direction is within the crease
// angle. Triangles that share a vertex are blended whatever their angle, so a crease needs
// separate vertices.
void SmoothNormals(MeshData& mesh, float creaseDegrees) {
  std::vector<Vec3> own(mesh.positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (size_t corner = 0; corner < 3; ++corner) {
      const uint32_t index = mesh.indices[i + corner];
      const Vec3 first = UnitOr(mesh.positions[mesh.indices[i + (corner + 1) % 3]] - mesh.positions[index], Vec3(0));
      const Vec3 second = UnitOr(mesh.positions[mesh.indices[i + (corner + 2) % 3]] - mesh.positions[index], Vec3(0));
      // Weighing by the corner's angle makes the result independent of how quads were split.
      const float angle = std::acos(std::clamp(glm::dot(first, second), -1.0f, 1.0f));
      own[index] += UnitOr(glm::cross(first, second), Vec3(0)) * angle;
    }
  }
  std::map<PositionKey, std::vector<size_t>> coincident;
  for (size_t i = 0; i < own.size(); ++i) coincident[KeyOf(mesh.positions[i])].push_back(i);

  const float limit = std::cos(creaseDegrees * kDegreesToRadians);
  mesh.normals.resize(own.size());
  for (const auto& [key, group] : coincident) {
    for (size_t index : group) {
      const Vec3 direction = UnitOr(own[index], Vec3(0));
      Vec3 sum = own[index];
      for (size_t other : group) {
        // Compares the sums of the first pass, not the growing `sum`, so the order within a group
        // does not decide who blends. A vertex without a direction of its own takes on all the
        // others.
        const bool blends = direction == Vec3(0) || glm::dot(direction, UnitOr(own[other], Vec3(0))) >= limit;
        if (other != index && blends) sum += own[other];
      }
      mesh.normals[index] = UnitOr(sum, {0, 1, 0});
    }
  }
}

MeshData Simplified(const MeshData& mesh, size_t triangles, float tolerance) {
  if (mesh.indices.empty()) return mesh;
  std::vector<uint32_t> indices(mesh.indices.size());
  // The buffer starts at full size, as the simplifier needs, and shrinks to the count it returns.
  // The target is a number of indices, hence the 3; `tolerance` may stop it before that target is
  // reached.
  indices.resize(meshopt_simplify(indices.data(), mesh.indices.data(), mesh.indices.size(), &mesh.positions[0].x,
                                  mesh.positions.size(), sizeof(Vec3), triangles * 3, tolerance, 0, nullptr));
  MeshData result;
  std::map<uint32_t, uint32_t> kept;
  for (uint32_t index : indices) {
    // The simplified indices still refer to the old vertices. Only those in use are copied,
    // numbered in order of first use, and the rest are dropped.
    auto [entry, isNew] = kept.try_emplace(index);
    if (isNew) entry->second = AddVertex(result, VertexAt(mesh, index));
    result.indices.push_back(entry->second);
  }
  return result;
}

}  // namespace kv::bake
