/*
 * Wears stream beds into a height field, coarse grids first. Each round picks one downhill
 * neighbour per sample, counts how many samples drain through each, and turns that count and the
 * local steepness into a depth. The cuts are summed on a resampled copy and only the sum is added
 * to the caller's heights, so their fine detail survives the coarse levels.
 */
#include "bake/city/land/erosion.h"

#include "bake/city/land/noise.h"

namespace kv::bake {
namespace {

/// For each sample, the neighbour that its water runs to, or itself.
std::vector<uint32_t> FindOutflows(const Field& heights, uint32_t seed) {
  const int side = heights.Side();
  std::vector<uint32_t> outflows(heights.Values().size());
  ParallelFor(side, [&](int row) {
    for (int column = 0; column < side; ++column) {
      uint32_t& outflow = outflows[heights.Index(column, row)];
      outflow = static_cast<uint32_t>(heights.Index(column, row));
      // Edge samples stay their own outflow, which ends streams there and keeps the neighbour
      // lookups inside the grid.
      if (row == 0 || column == 0 || row == side - 1 || column == side - 1) continue;
      float steepest = 0;
      for (int step = 0; step < 9; ++step) {
        const int x = column + step % 3 - 1, y = row + step / 3 - 1;
        const float drop = heights(column, row) - heights(x, y);
        // Only strictly lower neighbours count: streams can then never form a loop, and the
        // centre, step 4, drops out too.
        if (drop <= 0) continue;
        // Chance keeps the streams from all running along the grid's eight directions.
        const float slope = drop * (step % 2 == 0 ? 0.71f : 1) * (0.5f + CellRandom(column * 9 + step, row, seed));
        if (slope > steepest) {
          steepest = slope;
          outflow = static_cast<uint32_t>(heights.Index(x, y));
        }
      }
    }
  });
  return outflows;
}

/// How many samples drain through each one.
std::vector<float> GatherFlow(const std::vector<uint32_t>& outflows) {
  // At most eight neighbours drain into a sample, so 255 can't be mistaken for a count.
  constexpr uint8_t kDone = 255;
  std::vector<uint8_t> waiting(outflows.size());
  for (size_t index = 0; index < outflows.size(); ++index) {
    if (outflows[index] != index) ++waiting[outflows[index]];
  }
  std::vector<float> flow(outflows.size(), 1);
  for (size_t spring = 0; spring < outflows.size(); ++spring) {
    // Goes downstream until a sample still waits for another tributary; the last tributary to
    // arrive carries on from there with the full sum. Marking samples done stops a later spring
    // from adding them again.
    for (size_t at = spring; waiting[at] == 0 && outflows[at] != at; at = outflows[at]) {
      waiting[at] = kDone;
      flow[outflows[at]] += flow[at];
      --waiting[outflows[at]];
    }
  }
  return flow;
}

/// The change in height, never positive, from one round of streams cutting V-shaped beds.
Field CutStreams(const Field& heights, float strength, uint32_t seed) {
  const std::vector<float> flow = GatherFlow(FindOutflows(heights, seed));
  const Field broad = heights.Blurred(heights.CellSize() * 2);
  Field cut(heights.HalfSize(), heights.CellSize());
  ParallelFor(cut.Side(), [&](int row) {
    for (int column = 0; column < cut.Side(); ++column) {
      const float gathered = flow[cut.Index(column, row)];
      if (gathered < 3) continue;
      const float steepness = std::min(Length(broad.Slope(cut.PointOf(column, row))), 0.8f);
      cut(column, row) = -strength * cut.CellSize() * steepness * 0.2f * std::min(std::log(gathered / 2.5f), 4.0f);
    }
  });
  // Lowers the ground beside each bed too, which turns one-sample trenches into sloping banks.
  cut.LimitSlope(0.2f * strength);
  return cut;
}

}  // namespace

void Erode(Field& heights, float strength, uint32_t seed) {
  struct Level {
    float cells;
    int rounds;
  };
  for (const Level level : {Level{4, 3}, Level{2, 2}, Level{1, 1}}) {
    Field coarse = heights.Resampled(heights.CellSize() * level.cells);
    Field total(coarse.HalfSize(), coarse.CellSize());
    for (int round = 0; round < level.rounds; ++round) {
      const Field cut = CutStreams(coarse, strength, ++seed);
      for (size_t index = 0; index < cut.Values().size(); ++index) {
        coarse.Values()[index] += cut.Values()[index];
        total.Values()[index] += cut.Values()[index];
      }
    }
    const float cell = coarse.CellSize();
    // Warped lookups bend beds that would otherwise follow the coarse grid.
    heights.Update(
        [&](Vec2 point, float& height) { height += total.At(Warped(point, cell * 2.3f, cell * 0.6f, seed)); });
  }
}

}  // namespace kv::bake
