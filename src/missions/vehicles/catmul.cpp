/*
 * Turns the children of an object into a smooth path. Their positions become corners, the corners
 * are resampled at an even spacing, a control point is added at each end, and the spline through
 * the result is sampled. Interp() does the evaluation for whole paths and for single points alike,
 * and relies on the added control points.
 */
#include "missions/vehicles/catmul.h"

#include <algorithm>

#include "session/game_manager.h"

namespace kv {
namespace {

/// More samples than this can only come from a slip in the data.
constexpr double kMostSamples = 1e6;

bool IsPoint(const Object* child) { return child->Name().starts_with("Point"); }

// The distance left over at a corner carries into the next leg. With a spacing of 4 and legs of 10
// and 7, the points lie at 0, 4 and 8 on the first leg, then at 2 and 6 on the second; the last
// corner is added at the end.
std::vector<Vec3> SpaceEvenly(const std::vector<Vec3>& corners, float spacing) {
  std::vector<Vec3> spaced;
  double along = 0;
  for (size_t index = 0; index + 1 < corners.size(); ++index) {
    const Vec3 leg = corners[index + 1] - corners[index];
    for (; along <= Length(leg); along += spacing)
      spaced.push_back(corners[index] + Normalized(leg) * static_cast<float>(along));
    along -= Length(leg);
  }
  spaced.push_back(corners.back());
  return spaced;
}

}  // namespace

std::vector<Vec3> Catmul::GetPathPoints(const Object* pathParent, float pathPointDistance, int pathResolution,
                                        bool loopPath) {
  // Written as !(x > 0) because that also rejects NaN, which x <= 0 would let through.
  if (!pathParent || pathParent->ChildCount() == 0 || !(pathPointDistance > 0) || pathResolution <= 0) return {};
  std::vector<Vec3> corners;
  for (const Object* child : pathParent->Children()) {
    // The world offset is taken out, so the path does not depend on the offset of the moment.
    corners.push_back(IsPoint(child) ? child->Position() - GameManager::WorldOffset() : Vec3());
  }
  if (loopPath) corners.push_back(corners.front());
  double length = 0;
  for (size_t index = 1; index < corners.size(); ++index) length += Distance(corners[index - 1], corners[index]);
  // Bounds the work before anything is built. A length of 1000 with a spacing of 10 and a
  // resolution of 5 gives (100 + 2) * 5 = 510 samples at most. The negated comparison also turns
  // away a NaN length.
  if (corners.size() < 2 || !((length / pathPointDistance + 2) * pathResolution < kMostSamples)) return {};

  const std::vector<Vec3> spaced = SpaceEvenly(corners, pathPointDistance);
  const std::vector<Vec3> controls = PathControlPointGenerator(spaced);
  const size_t samples = spaced.size() * pathResolution;
  std::vector<Vec3> path;
  path.reserve(samples + 1);
  for (size_t index = 0; index < samples; ++index) {
    path.push_back(Interp(controls, static_cast<float>(index) / static_cast<float>(samples)));
  }
  // The loop stops one sample short of t = 1, so the end is added exactly.
  path.push_back(corners.back());
  return path;
}

void Catmul::CheckPath(const Object* pathParent, float pathPointDistance, int pathResolution, Loader& loader) {
  if (!pathParent || pathParent->ChildCount() < 2) {
    loader.Fail("a path needs two points or more");
  } else if (!std::ranges::all_of(pathParent->Children(), IsPoint)) {
    loader.Fail("the names of a path's children must begin with \"Point\"");
  }
  if (!(pathPointDistance > 0) || pathResolution <= 0) loader.Fail("a path's spacing and resolution must be above 0");
}

std::vector<Vec3> Catmul::PathControlPointGenerator(std::span<const Vec3> path) {
  const Vec3 second = path[1];
  const Vec3 beforeLast = path[path.size() - 2];
  // On a closed path the extra points come from the other side of the seam, so the curve runs
  // smoothly through it. On an open one they mirror the neighbour: a path from 0 to 10 gets -10 in
  // front.
  const bool closed = LengthSquared(path.front() - path.back()) < 1e-10f;
  std::vector<Vec3> controls{closed ? beforeLast : 2.0f * path.front() - second};
  controls.insert(controls.end(), path.begin(), path.end());
  controls.push_back(closed ? second : 2.0f * path.back() - beforeLast);
  return controls;
}

Vec3 Catmul::Interp(std::span<const Vec3> pts, float t) {
  const auto sections = static_cast<float>(pts.size() - 3);
  // Six control points make 3 sections, so t = 0.5 falls halfway into section 1. The clamp keeps t
  // = 1 in section 2 with u = 1, where floor alone would read past the end.
  const float section = Clamp(std::floor(t * sections), 0, sections - 1);
  const float u = t * sections - section;
  // Relative to the section's start, which keeps the precision of points far from the origin.
  const std::span<const Vec3> near = pts.subspan(static_cast<size_t>(section), 4);
  const Vec3 a = near[0] - near[1];
  const Vec3 c = near[2] - near[1];
  const Vec3 d = near[3] - near[1];
  // The Catmull-Rom cubic in nested form, with near[1] as zero: u = 0 gives near[1] and u = 1
  // gives near[2].
  return near[1] + 0.5f * u * (((d - a - 3.0f * c) * u + 2.0f * a + 4.0f * c - d) * u + c - a);
}

Vec3 Catmul::PointOnPath(std::span<Object* const> transforms, float percent) {
  std::vector<Vec3> points;
  for (const Object* transform : transforms) points.push_back(transform->Position());
  return DirectPointOnPath(points, percent);
}

Vec3 Catmul::DirectPointOnPath(std::span<const Vec3> points, float percent) {
  return Interp(PathControlPointGenerator(points), percent);
}

bool Catmul::IsPointInLine(Vec3 point, Vec3 a, Vec3 b) {
  return static_cast<double>(Distance(a, point)) + Distance(point, b) == Distance(a, b);
}

}  // namespace kv
