#pragma once

#include <vector>

#include "bake/geometry/mesh_tools.h"

namespace kv::bake {

using Ring = std::vector<Vec3>;

/// A smooth skin over rings of equal point counts. Seen from outside with each ring running to the right, the next
/// ring lies below. Repeat the first point to close a ring; repeat a point or a ring to make a crease there.
/// UVs are in metres: u along the rings, from their middle, and v across them.
MeshData Loft(const std::vector<Ring>& rings);
/// Skins a mesh whose vertices were added row by row, in the order that `Loft` takes them.
void JoinRows(MeshData& mesh, size_t rowSize);
/// A distant version of a loft that keeps its UVs: only the most telling rings, with fewer sides.
MeshData CoarseLoft(const MeshData& loft, size_t ringSize, size_t rings, size_t sides);
/// Turns a profile of (radius, z) about the z axis. Its outside is outside when z falls along the profile.
MeshData Revolve(const std::vector<Vec2>& profile, int sides);
/// Each face carries the whole picture.
MeshData Box(Vec3 centre, Vec3 size);
MeshData Ellipsoid(Vec3 centre, Vec3 radii, int sides = 12);
/// A capped cylinder or cone.
MeshData Cylinder(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 8);
/// An open pipe along a path. The section's half-size is `radii`: y along `up`, x across it.
MeshData Tube(const std::vector<Vec3>& path, Vec2 radii, int sides = 8, Vec3 up = {0, 0, 1});
/// A prism with a roof and no floor over a simple (x, z) outline in either direction. UVs are in metres.
MeshData Extrude(std::vector<Vec2> outline, float bottom, float top);
/// A flat fan over a ring that is convex, or at least visible whole from its middle, facing along `normal`.
MeshData Cap(const Ring& ring, Vec3 normal);

}  // namespace kv::bake
