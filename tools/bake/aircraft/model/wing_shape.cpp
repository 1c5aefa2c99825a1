/*
 * Turns a list of ribs into a continuous surface that can be sampled anywhere. The constructor
 * adds the winglet and two shrinking tip ribs, then works out each rib's up direction and its
 * distance along the span. Locate finds the ribs on either side of a place, PointAt blends their
 * aerofoils, and VertexAt adds a normal and UVs. Patch samples a grid of such vertices at the
 * places that Stations and AroundNose choose.
 */
#include "bake/aircraft/model/wing_shape.h"

#include <algorithm>
#include <cmath>

namespace kv::bake {
namespace {

/// Half the thickness of a classic four-digit aerofoil whose greatest thickness is 1.
float HalfThickness(float x) {
  return 5 * (0.2969f * std::sqrt(x) + x * (-0.126f + x * (-0.3516f + x * (0.2843f - x * 0.1036f))));
}

// Ignores sweep by dropping z. Neighbouring ribs must differ in x or y, or there is no direction
// to normalise.
Vec3 Outwards(const WingRib& from, const WingRib& to) {
  return glm::normalize((to.leadingEdge - from.leadingEdge) * Vec3(1, 1, 0));
}

}  // namespace

WingShape::WingShape(const WingDescription& wing) : ribs_(wing.ribs), camber_(wing.role == WingRole::Wing ? 0.14f : 0) {
  ribs_.insert(ribs_.end(), wing.winglet.begin(), wing.winglet.end());
  // A copy, because the pushes below may move the ribs in memory. There must be at least two ribs
  // by now.
  const WingRib tip = ribs_.back();
  const Vec3 outwards = Outwards(ribs_[ribs_.size() - 2], tip);
  const float reach = std::min(tip.chord * 0.12f, 0.25f);
  ribs_.push_back({tip.leadingEdge + outwards * reach * 0.65f - Vec3(0, 0, tip.chord * 0.11f), tip.chord * 0.86f,
                   tip.thickness * 0.8f});
  ribs_.push_back(
      {tip.leadingEdge + outwards * reach - Vec3(0, 0, tip.chord * 0.34f), tip.chord * 0.56f, tip.thickness * 0.02f});

  for (size_t i = 0; i < ribs_.size(); ++i) {
    // Picks the segments on both sides of the rib, or the same one twice at either end. Averaging
    // them mitres the bend, for instance into a winglet.
    const size_t before = i == 0 ? 0 : i - 1, after = std::min(i, ribs_.size() - 2);
    const Vec3 span =
        glm::normalize(Outwards(ribs_[before], ribs_[before + 1]) + Outwards(ribs_[after], ribs_[after + 1]));
    ups_.emplace_back(-span.y, span.x, 0);
    stations_.push_back(
        i == 0 ? 0 : stations_.back() + glm::distance(Vec2(ribs_[i].leadingEdge), Vec2(ribs_[before].leadingEdge)));
  }
  // With dihedral, a tilted root section would not meet its mirror image on the centreline; an
  // upright one does.
  if (wing.mirrored && ribs_[0].leadingEdge.x == 0) ups_[0] = {0, 1, 0};
}

// Places beyond either end are extrapolated, which VertexAt needs when it steps past the root or
// tip. With stations 0, 4 and 6, a place at 5 gives rib 1 and 0.5.
std::pair<size_t, float> WingShape::Locate(float along) const {
  size_t rib = 0;
  while (rib + 2 < stations_.size() && stations_[rib + 1] < along) ++rib;
  return {rib, (along - stations_[rib]) / (stations_[rib + 1] - stations_[rib])};
}

float WingShape::ChordAt(float along) const {
  const auto [rib, t] = Locate(along);
  return glm::mix(ribs_[rib].chord, ribs_[rib + 1].chord, t);
}

Vec3 WingShape::PointAt(float along, float around) const {
  const auto [first, t] = Locate(along);
  const float x = std::min(std::abs(around), 1.0f);
  // In units of the rib's thickness. At 0.3 of a 2 m chord, 0.12 thick and cambered, the top is
  // (0.5 + 0.118) * 0.12 * 2 = 0.148 m up.
  const float height = std::copysign(HalfThickness(x), around) + camber_ * 4 * x * (1 - x);
  const auto onRib = [&](size_t i) {
    return ribs_[i].leadingEdge + (ups_[i] * height * ribs_[i].thickness - Vec3(0, 0, x)) * ribs_[i].chord;
  };
  return glm::mix(onRib(first), onRib(first + 1), t);
}

Vec3 WingShape::ChordPoint(float along, float fraction) const {
  // The thickness cancels out and the camber remains.
  return (PointAt(along, fraction) + PointAt(along, -fraction)) / 2.0f;
}

MeshVertex WingShape::VertexAt(float along, float around) const {
  constexpr float kStep = 0.004f;
  // The difference runs towards smaller `around`: forwards on top, backwards below. That turns the
  // normal up on one side and down on the other.
  const Vec3 forwards = PointAt(along, around - kStep) - PointAt(along, around + kStep);
  const Vec3 outwards = PointAt(along + kStep, around) - PointAt(along - kStep, around);
  return {PointAt(along, around),
          glm::normalize(glm::cross(glm::normalize(forwards), glm::normalize(outwards))),
          {around * ChordAt(along), along}};
}

std::vector<float> WingShape::Stations(float from, float to) const {
  constexpr float kMargin = 1e-3f;
  std::vector<float> ends;
  for (float station : stations_) {
    // The margin avoids slivers where a rib almost coincides with an end.
    if (station > from + kMargin && station < to - kMargin) ends.push_back(station);
  }
  ends.push_back(to);
  const float longest = std::max(Length() / 5, 0.9f);
  std::vector<float> stations = {from};
  for (float end : ends) {
    // On a 6 m wing the longest step is 1.2 m, so ribs 3 m apart get three steps of 1 m.
    const float start = stations.back(), steps = std::ceil((end - start) / longest);
    for (float step = 1; step <= steps; ++step) stations.push_back(glm::mix(start, end, step / steps));
  }
  return stations;
}

MeshData WingShape::Patch(float from, float to, const std::vector<float>& around) const {
  MeshData mesh;
  for (float along : Stations(from, to)) {
    for (float place : around) AddVertex(mesh, VertexAt(along, place));
  }
  JoinRows(mesh, around.size());
  return mesh;
}

std::vector<float> WingShape::AroundNose(float end, int steps) {
  std::vector<float> around;
  for (int i = steps; i >= -steps; --i) {
    // Every patch shares its points with its neighbours but for the last, so that no crack opens between them.
    const float t = static_cast<float>(std::abs(i)) / static_cast<float>(steps);
    // The power crowds points towards the nose, where the curve is sharpest: halfway through the
    // steps is only 0.22 of the chord. With 8 steps and an end of 0.7, the outer two places both
    // clamp to 0.7, and the test below drops the repeat.
    const float place = std::copysign(std::min(std::pow(t, 2.2f), end), static_cast<float>(i));
    if (around.empty() || place != around.back()) around.push_back(place);
  }
  return around;
}

}  // namespace kv::bake
