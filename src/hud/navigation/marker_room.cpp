#include "hud/navigation/marker_room.h"

#include <algorithm>

namespace kv {
namespace {

/// Pixels by which boxes may share an edge without counting as over each other.
constexpr float kTouching = 0.01f;

bool IsEmpty(const Rect& box) { return box.width <= 0 || box.height <= 0; }

/// The part of the line point(t) = from + t * along inside the open box, as [enter, leave]; none if it misses.
std::optional<std::pair<float, float>> Crossing(const Rect& box, Vec2 from, Vec2 along) {
  float enter = -kInfinity;
  float leave = kInfinity;
  for (int axis = 0; axis < 2; ++axis) {
    const float low = box.Min()[axis];
    const float high = box.Max()[axis];
    if (std::abs(along[axis]) < 1e-6f) {
      if (from[axis] <= low || from[axis] >= high) return std::nullopt;
      continue;
    }
    const float first = (low - from[axis]) / along[axis];
    const float second = (high - from[axis]) / along[axis];
    enter = std::max(enter, std::min(first, second));
    leave = std::min(leave, std::max(first, second));
  }
  if (enter >= leave) return std::nullopt;
  return std::pair(enter, leave);
}

}  // namespace

Rect BoxAround(Vec2 centre, Vec2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

Rect Union(const Rect& a, const Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const Vec2 low = glm::min(a.Min(), b.Min());
  const Vec2 high = glm::max(a.Max(), b.Max());
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool MarkerRoom::Fits(const Rect& box) const {
  const Vec2 low = box.Min() + kTouching;
  const Vec2 high = box.Max() - kTouching;
  if (low.x < area.x || low.y < area.y || high.x > area.Max().x || high.y > area.Max().y) return false;
  return std::ranges::none_of(taken, [&](const Rect& other) {
    const Vec2 shared = glm::min(high, other.Max()) - glm::max(low, other.Min());
    return shared.x > 0 && shared.y > 0;
  });
}

std::optional<Vec2> MarkerRoom::LastFitAlong(Vec2 from, Vec2 to, Vec2 size) const {
  // The centre's own room: the area shrunk, and each taken box grown, by half the size. The last fit is where the
  // line leaves the shrunk area, or enters a grown box.
  const Vec2 along = to - from;
  const Rect inside = BoxAround(area.Center(), area.Size() - size);
  std::vector<float> candidates{1};
  if (const auto crossing = Crossing(inside, from, along)) candidates.push_back(crossing->second);
  for (const Rect& other : taken) {
    if (const auto crossing = Crossing(BoxAround(other.Center(), other.Size() + size), from, along)) {
      candidates.push_back(crossing->first);
    }
  }
  std::ranges::sort(candidates, std::greater());
  for (const float t : candidates) {
    if (t < 0 || t > 1) continue;
    const Vec2 centre = from + along * t;
    if (Fits(BoxAround(centre, size))) return centre;
  }
  return std::nullopt;
}

std::optional<Vec2> MarkerRoom::NearestFit(Vec2 to, Vec2 size) const {
  // The nearest fit keeps `to`'s place across, or along, or both, or else it touches an edge of the area or of a
  // taken box in both directions; so these are all the places worth trying.
  const Vec2 half = size / 2.0f;
  std::vector<float> across{to.x, area.x + half.x, area.Max().x - half.x};
  std::vector<float> along{to.y, area.y + half.y, area.Max().y - half.y};
  for (const Rect& other : taken) {
    across.insert(across.end(), {other.x - half.x, other.Max().x + half.x});
    along.insert(along.end(), {other.y - half.y, other.Max().y + half.y});
  }
  std::optional<Vec2> nearest;
  for (const float x : across) {
    for (const float y : along) {
      const Vec2 centre(x, y);
      if ((!nearest || Distance(centre, to) < Distance(*nearest, to)) && Fits(BoxAround(centre, size))) {
        nearest = centre;
      }
    }
  }
  return nearest;
}

}  // namespace kv
