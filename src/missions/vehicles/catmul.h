#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace kv {

class Loader;
class Object;

/// Paths along uniform Catmull-Rom splines.
class Catmul {
 public:
  Catmul() = delete;

  /// World positions along the children named "Point...": first spaced `pathPointDistance` metres apart, then smoothed
  /// with `pathResolution` samples for each. Empty for fewer than two points, or a spacing or resolution that is none.
  static std::vector<Vec3> GetPathPoints(const Object* pathParent, float pathPointDistance, int pathResolution,
                                         bool loopPath);
  /// Reports the data with which `GetPathPoints` would give no usable path.
  static void CheckPath(const Object* pathParent, float pathPointDistance, int pathResolution, Loader& loader);

  /// Adds a point at each end, so that the spline reaches both. `path` has two points or more.
  static std::vector<Vec3> PathControlPointGenerator(std::span<const Vec3> path);
  /// `t` runs 0..1 over control points from `PathControlPointGenerator`.
  static Vec3 Interp(std::span<const Vec3> pts, float t);
  static Vec3 PointOnPath(std::span<Object* const> transforms, float percent);
  static Vec3 DirectPointOnPath(std::span<const Vec3> points, float percent);
  static bool IsPointInLine(Vec3 point, Vec3 a, Vec3 b);
};

}  // namespace kv
