#pragma once

#include <algorithm>
#include <vector>

#include "bake/plan.h"
#include "engine/core/math.h"

namespace kv::bake {

/// Numbers on a square grid around the origin. Column 0 is the western edge and row 0 the southern one.
class Field {
 public:
  Field() = default;
  Field(float halfSize, float cellSize, float fill = 0);

  int Side() const { return side_; }
  float CellSize() const { return cellSize_; }
  float HalfSize() const { return halfSize_; }
  std::vector<float>& Values() { return values_; }
  const std::vector<float>& Values() const { return values_; }
  size_t Index(int column, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(side_) + static_cast<size_t>(column);
  }
  float& operator()(int column, int row) { return values_[Index(column, row)]; }
  float operator()(int column, int row) const { return values_[Index(column, row)]; }
  Vec2 PointOf(int column, int row) const { return Vec2(column, row) * cellSize_ - halfSize_; }

  /// Blended between the samples; held beyond the edges.
  float At(Vec2 point) const {
    if (values_.empty()) return 0;
    const float last = static_cast<float>(side_ - 1) - 0.001f;
    const float x = Clamp((point.x + halfSize_) / cellSize_, 0, last),
                y = Clamp((point.y + halfSize_) / cellSize_, 0, last);
    const int column = static_cast<int>(x), row = static_cast<int>(y);
    const float* low = &values_[Index(column, row)];
    const float* high = low + side_;
    const float across = x - static_cast<float>(column);
    return LerpUnclamped(LerpUnclamped(low[0], low[1], across), LerpUnclamped(high[0], high[1], across),
                         y - static_cast<float>(row));
  }
  float Nearest(Vec2 point) const;
  /// Through the samples with a smooth curve rather than straight between them, for lines drawn along its levels.
  float Smooth(Vec2 point) const;
  /// The rise per metre to the east and to the north.
  Vec2 Slope(Vec2 point) const;

  /// Calls `change(point, value)` for every sample, on several threads.
  template <class Change>
  void Update(Change change) {
    ParallelFor(side_, [&](int row) {
      for (int column = 0; column < side_; ++column) change(PointOf(column, row), (*this)(column, row));
    });
  }
  /// The same for the samples in a square around a point.
  template <class Change>
  void UpdateAround(Vec2 centre, float radius, Change change) {
    const glm::ivec2 low = CellOf(centre - radius), high = CellOf(centre + radius);
    for (int row = low.y; row <= high.y; ++row) {
      for (int column = low.x; column <= high.x; ++column) change(PointOf(column, row), (*this)(column, row));
    }
  }

  Field Resampled(float cellSize) const;
  /// Averaged over about that many metres each way.
  Field Blurred(float metres) const;
  /// Lowers samples until none exceeds a neighbour by more than `slope` a metre.
  void LimitSlope(float slope);
  /// From coverage (0..1) to the distance from the covered area's edge, positive inside.
  Field EdgeDistances() const;

 private:
  glm::ivec2 CellOf(Vec2 point) const;

  int side_ = 0;
  float halfSize_ = 0;
  float cellSize_ = 1;
  std::vector<float> values_;
};

}  // namespace kv::bake
