/*
 * Samples, filters and measures square grids of numbers. Lookups clamp to the border, so points
 * outside the grid read its edge values. The distance transform builds on the slope limiter: it
 * sets how far samples near an edge lie from it and lets the limiter spread those values at one
 * metre per metre. Blurring splits its rows among threads, while the limiter runs in order because
 * each sample depends on ones just changed.
 */
#include "bake/city/land/field.h"

namespace kv::bake {

// Both edges carry samples, hence the extra one: a half size of 100 with cells of 50 gives 5 a
// side.
Field::Field(float halfSize, float cellSize, float fill)
    : side_(RoundToInt(2 * halfSize / cellSize) + 1),
      halfSize_(halfSize),
      cellSize_(cellSize),
      values_(static_cast<size_t>(side_ * side_), fill) {}

glm::ivec2 Field::CellOf(Vec2 point) const {
  return glm::clamp(glm::ivec2((point + halfSize_) / cellSize_ + 0.5f), 0, side_ - 1);
}

float Field::Nearest(Vec2 point) const {
  const glm::ivec2 cell = CellOf(point);
  return (*this)(cell.x, cell.y);
}

float Field::Smooth(Vec2 point) const {
  if (values_.empty()) return 0;
  const float last = static_cast<float>(side_ - 1);
  const Vec2 cell = glm::clamp((point + halfSize_) / cellSize_, Vec2(0), Vec2(last));
  const glm::ivec2 base(glm::floor(cell));
  // Catmull-Rom weights of the four samples around a point a fraction `t` past the second.
  const auto weights = [](float t) {
    // The weights add up to 1 but the outer ones can be negative, so the curve may overshoot the
    // samples.
    const float square = t * t, cube = square * t;
    return Vec4(-cube + 2 * square - t, 3 * cube - 5 * square + 2, -3 * cube + 4 * square + t, cube - square) / 2.0f;
  };
  const Vec4 across = weights(cell.x - static_cast<float>(base.x)), up = weights(cell.y - static_cast<float>(base.y));
  float sum = 0;
  for (int row = 0; row < 4; ++row) {
    const int y = std::clamp(base.y + row - 1, 0, side_ - 1);
    for (int column = 0; column < 4; ++column) {
      sum += (*this)(std::clamp(base.x + column - 1, 0, side_ - 1), y) * across[column] * up[row];
    }
  }
  return sum;
}

Vec2 Field::Slope(Vec2 point) const {
  const Vec2 east(cellSize_ / 2, 0), north(0, cellSize_ / 2);
  return Vec2(At(point + east) - At(point - east), At(point + north) - At(point - north)) / cellSize_;
}

Field Field::Resampled(float cellSize) const {
  Field result(halfSize_, cellSize);
  result.Update([this](Vec2 point, float& value) { value = At(point); });
  return result;
}

Field Field::Blurred(float metres) const {
  const int reach = std::max(1, RoundToInt(metres / cellSize_ * 0.7f));
  Field result = *this, turned = *this;
  // Each pass averages along the rows and transposes, so four of them blur twice each way.
  for (int pass = 0; pass < 4; ++pass) {
    ParallelFor(side_, [&](int row) {
      const auto sample = [&](int column) {
        return static_cast<double>(result(std::clamp(column, 0, side_ - 1), row));
      };
      // A running sum makes the cost independent of the reach. It starts one sample short, because
      // the loop adds the leading one before it writes.
      double sum = 0;
      for (int column = -reach; column < reach; ++column) sum += sample(column);
      for (int column = 0; column < side_; ++column) {
        sum += sample(column + reach);
        // Row and column swap here, so each row's task writes a column of its own.
        turned(row, column) = static_cast<float>(sum / (2 * reach + 1));
        sum -= sample(column - reach);
      }
    });
    std::swap(result, turned);
  }
  return result;
}

void Field::LimitSlope(float slope) {
  // The knight's moves keep the cones that this makes round.
  constexpr int kSteps[][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}, {2, 1}, {-2, 1}, {1, 2}, {-1, 2}};
  float rises[std::size(kSteps)];
  for (size_t step = 0; step < std::size(kSteps); ++step) {
    rises[step] = slope * cellSize_ * Length(Vec2(kSteps[step][0], kSteps[step][1]));
  }
  for (const int sense : {1, -1}) {
    // Both sweeps read only samples already passed. Starting two in leaves room for the knight's
    // moves; the two outermost columns on either side are never lowered.
    const int first = sense > 0 ? 2 : side_ - 3;
    for (int row = first; row >= 0 && row < side_; row += sense) {
      for (int column = first; column >= 2 && column < side_ - 2; column += sense) {
        float value = (*this)(column, row);
        for (size_t step = 0; step < std::size(kSteps); ++step) {
          value =
              std::min(value, (*this)(column - sense * kSteps[step][0], row - sense * kSteps[step][1]) + rises[step]);
        }
        (*this)(column, row) = value;
      }
    }
  }
}

Field Field::EdgeDistances() const {
  // Stands for not yet measured; a field without any edge keeps it, as 20000 or -20000.
  constexpr float kFar = 20000;
  Field inside = *this, outside = *this;
  for (size_t index = 0; index < values_.size(); ++index) {
    const float cover = values_[index];
    // Partial cover places the edge within the cell: 0.75 counts as a quarter of a cell inside.
    inside.values_[index] = cover > 0.99f ? kFar : (cover - 0.5f) * cellSize_;
    outside.values_[index] = cover < 0.01f ? kFar : (0.5f - cover) * cellSize_;
  }
  ParallelFor(2, [&](int which) { (which == 0 ? inside : outside).LimitSlope(1); });
  for (size_t index = 0; index < values_.size(); ++index) {
    if (values_[index] < 0.5f) inside.values_[index] = -outside.values_[index];
  }
  return inside;
}

}  // namespace kv::bake
