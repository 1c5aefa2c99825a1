#pragma once

#include "engine/assets/mesh_data.h"

namespace kv {

// Simple shapes one metre across, centred on the origin. Content has them as "builtin/quad" and so on.

/// In x and y, facing -z.
MeshData MakeQuad();
/// In x and z, facing up, with the top of its picture towards +z.
MeshData MakePlane(int cells = 1);
MeshData MakeCube();
MeshData MakeSphere(int segments = 32);
/// Along y.
MeshData MakeCylinder(int segments = 24);

}  // namespace kv
