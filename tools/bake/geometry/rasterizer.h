/*
 * Walks the pixels of a triangle's bounding box, clipped to the picture, and hands the covered
 * ones to the caller's function with weights for blending corner values.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace kv::bake {

/// Calls `visit(x, y, weights)` for each pixel whose centre lies in the triangle, with its three corners' weights.
template <class Visit>
void RasterizeTriangle(Vec2 a, Vec2 b, Vec2 c, int width, int height, Visit visit) {
  const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
  const float area = cross(b - a, c - a);
  // A triangle seen edge-on covers nothing and would divide by zero below.
  if (std::abs(area) < 1e-9f) return;
  const Vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
  const int right = std::min(width - 1, static_cast<int>(high.x));
  const int bottom = std::min(height - 1, static_cast<int>(high.y));
  for (int y = std::max(0, static_cast<int>(low.y)); y <= bottom; ++y) {
    for (int x = std::max(0, static_cast<int>(low.x)); x <= right; ++x) {
      const Vec2 centre = Vec2(x, y) + 0.5f;
      // Dividing by the signed area gives positive weights inside for either winding.
      const float first = cross(b - centre, c - centre) / area, second = cross(c - centre, a - centre) / area;
      const Vec3 weights(first, second, 1 - first - second);
      // The slack keeps pixels on a shared edge from being missed, so both neighbours may visit
      // them.
      constexpr float kSlack = -1e-4f;
      if (weights.x >= kSlack && weights.y >= kSlack && weights.z >= kSlack) visit(x, y, weights);
    }
  }
}

}  // namespace kv::bake
