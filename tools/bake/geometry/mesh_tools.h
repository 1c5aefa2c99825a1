#pragma once

#include <span>

#include "engine/assets/mesh_data.h"
#include "engine/core/math.h"

// Every mesh of the kit has a normal, a UV and a colour for each vertex, so any two can be joined.
namespace kv::bake {

/// A vertex with all its attributes.
struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  Vec4 color{1};
};

MeshVertex VertexAt(const MeshData& mesh, uint32_t index);
uint32_t AddVertex(MeshData& mesh, const MeshVertex& vertex);
/// Adds a convex polygon whose corners run clockwise seen from the front.
void AddPolygon(MeshData& mesh, std::span<const MeshVertex> corners);
/// Adds a flat quad: top left, top right, bottom right, bottom left, seen from the front.
void AddQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvFrom = {0, 0}, Vec2 uvTo = {1, 1});
void Append(MeshData& mesh, const MeshData& addition);

/// A mirroring matrix keeps the faces pointing outwards.
MeshData Transformed(MeshData mesh, const Mat4& matrix);
MeshData Placed(MeshData mesh, Vec3 position, Quat rotation = Quat(), Vec3 scale = Vec3(1));
/// The mirror image across x = 0.
MeshData Mirrored(MeshData mesh);
/// The mesh together with its mirror image across x = 0.
MeshData WithMirrorImage(MeshData mesh);
MeshData InsideOut(MeshData mesh);
MeshData DoubleSided(MeshData mesh);
/// Multiplies the vertex colours.
MeshData Tinted(MeshData mesh, Vec4 color);
/// Gives every vertex one UV, to pick a flat colour from an atlas.
MeshData WithUv(MeshData mesh, Vec2 uv);

/// Recomputes normals, blending across edges (UV seams too) that bend by less than the crease angle.
void SmoothNormals(MeshData& mesh, float creaseDegrees = 50);
/// Reduces the mesh towards that many triangles, straying at most `tolerance` of its size; UV seams are kept.
MeshData Simplified(const MeshData& mesh, size_t triangles, float tolerance = 0.02f);

}  // namespace kv::bake
