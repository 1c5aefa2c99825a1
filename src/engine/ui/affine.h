#pragma once

#include "engine/core/math.h"

namespace kv {

/// A map of the plane that keeps straight lines: where the two axes and the origin go.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{0};

  Vec2 Direction(Vec2 direction) const { return x * direction.x + y * direction.y; }
  Vec2 operator()(Vec2 point) const { return Direction(point) + origin; }
  /// `inner` first, then this.
  Affine operator*(const Affine& inner) const {
    return {Direction(inner.x), Direction(inner.y), (*this)(inner.origin)};
  }
  float Determinant() const { return x.x * y.y - x.y * y.x; }
  /// The point that maps to `point`; far away when the map flattens the plane.
  Vec2 Undo(Vec2 point) const {
    const float determinant = Determinant();
    if (determinant == 0) return Vec2(std::numeric_limits<float>::max());
    const Vec2 p = point - origin;
    return Vec2(p.x * y.y - p.y * y.x, p.y * x.x - p.x * x.y) / determinant;
  }
};

}  // namespace kv
