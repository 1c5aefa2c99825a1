#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_vertex.h"

namespace kv {

/// A point on the middle line of a ribbon, in the scene.
struct RibbonPoint {
  Vec3 position;
  float width = 0;  ///< m
  Color color;
  /// The picture's horizontal coordinate.
  float along = 0;
};

/// Appends the quads of a strip through the points that turns its face towards `eye`.
void AppendRibbon(std::span<const RibbonPoint> points, Vec3 eye, std::vector<DrawVertex>& quads);

}  // namespace kv
