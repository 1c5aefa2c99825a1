#pragma once

// Geometry on the map, where a `Vec2` is (east, north) in metres.

#include <algorithm>
#include <vector>

#include "engine/core/color.h"

namespace kv::bake {

inline Vec3 Raised(Vec2 point, float height) { return {point.x, height, point.y}; }
inline Vec2 OnMap(Vec3 point) { return {point.x, point.z}; }
inline Vec2 RightOf(Vec2 direction) { return {direction.y, -direction.x}; }
inline Vec2 DirectionOf(float heading) {
  return {std::sin(heading * kDegreesToRadians), std::cos(heading * kDegreesToRadians)};
}
inline float HeadingOf(Vec2 direction) { return Repeat(std::atan2(direction.x, direction.y) * kRadiansToDegrees, 360); }
/// Smoothly from 0 at `from` to 1 at `to`, which may be the lower one.
inline float Ramp(float from, float to, float value) { return SmoothStep(InverseLerp(from, to, value)); }
/// A colour as a vector, to calculate with.
constexpr Vec3 Rgb(unsigned hex) { return {Color::Hex(hex).r, Color::Hex(hex).g, Color::Hex(hex).b}; }

/// How far along a segment, 0..1, its nearest point to `point` lies.
inline float NearestOnSegment(Vec2 from, Vec2 to, Vec2 point) {
  return Clamp01(Dot(point - from, to - from) / std::max(LengthSquared(to - from), 1e-6f));
}

/// A turned rectangle.
struct Strip {
  Vec2 centre;
  /// Of unit length.
  Vec2 direction{0, 1};
  float length = 0;
  float width = 0;

  static Strip Between(Vec2 from, Vec2 to, float breadth) {
    return {(from + to) / 2.0f, Normalized(to - from), Distance(from, to), breadth};
  }
  /// The point so far along and to the right of the centre.
  Vec2 At(float along, float right) const { return centre + direction * along + RightOf(direction) * right; }
  /// The inverse of `At`.
  Vec2 Local(Vec2 point) const { return {Dot(point - centre, direction), Dot(point - centre, RightOf(direction))}; }
  /// A smaller strip that is turned the same way.
  Strip Part(float along, float right, float partLength, float partWidth) const {
    return {At(along, right), direction, partLength, partWidth};
  }
  Strip Grown(float margin) const { return Part(0, 0, length + 2 * margin, width + 2 * margin); }
  /// 0 inside.
  float DistanceTo(Vec2 point) const {
    return Length(glm::max(glm::abs(Local(point)) - Vec2(length, width) / 2.0f, 0.0f));
  }
  std::vector<Vec2> Corners() const {
    return {At(length / 2, -width / 2), At(length / 2, width / 2), At(-length / 2, width / 2),
            At(-length / 2, -width / 2)};
  }
};

/// Cuts the corners of a line, which doubles its points.
template <class Point>
std::vector<Point> Rounded(const std::vector<Point>& line, bool closed) {
  std::vector<Point> result;
  if (!closed) result.push_back(line.front());
  for (size_t index = 0; index + (closed ? 0 : 1) < line.size(); ++index) {
    const Point& next = line[(index + 1) % line.size()];
    result.push_back(LerpUnclamped(line[index], next, 0.25f));
    result.push_back(LerpUnclamped(line[index], next, 0.75f));
  }
  if (!closed) result.push_back(line.back());
  return result;
}

}  // namespace kv::bake
