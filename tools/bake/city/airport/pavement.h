#pragma once

#include "bake/city/airport/airport_layout.h"
#include "engine/assets/mesh_data.h"

namespace kv::bake {

/// An airport's pavements and their markings for the Runway shader: rectangles at their world positions, to be drawn
/// in order. A vertex's normal is half its rectangle's long side; its uv is (metres to the right, -1..1 along).
MeshData PaintPavement(const AirportLayout& airport, const std::vector<Strip>& shadows = {});

/// What wheels roll on, at their world positions.
MeshData AsphaltCollider(const AirportLayout& airport);
MeshData ConcreteCollider(const AirportLayout& airport);

}  // namespace kv::bake
