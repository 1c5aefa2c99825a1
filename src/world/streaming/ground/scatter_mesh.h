#pragma once

#include "engine/assets/mesh_data.h"
#include "world/streaming/ground/scatter_data.h"

namespace kv {

/// The facade picture holds this many windows each way; its corner, (0, 0), is plain wall.
inline constexpr float kFacadeWindows = 16;
/// The size of one window with its share of the wall, in metres.
inline constexpr Vec2 kWindowPitch{3.6f, 3.4f};

/// Adds an item that stands at height `ground`: a quad for the Tree shader, or walls and a roof for the Building one,
/// whose vertex alpha is 1 for masonry and 0 for glass.
void AppendScatterItem(MeshData& mesh, const ScatterItem& item, float ground);

}  // namespace kv
