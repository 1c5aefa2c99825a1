#pragma once

#include <span>

#include "world/streaming/ground/scatter_data.h"

namespace kv::bake {

/// The city blocks that repeat over a district. The ground's picture of them and the buildings that stand on it come
/// from these same lots, so they line up. The pattern repeats along x and is mirrored again and again along y.
struct StreetBlocks {
  static constexpr Vec2 kPatternSize{2048, 1024};
  static constexpr Vec2 kBlockSize{256, 1024.0f / 12};
  /// Of the avenues and the streets, pavements included.
  static constexpr Vec2 kRoadWidth{28, 17};
  /// The average colours of the two patterns; the colour map holds them and the pattern only varies them.
  static constexpr Vec3 kDenseColour{0.39f, 0.385f, 0.35f};
  static constexpr Vec3 kSuburbColour{0.375f, 0.4f, 0.33f};

  /// In the pattern's own metres. In a dense block a building's height is a multiple of its district's.
  static std::span<const ScatterItem> Lots(bool dense);
};

}  // namespace kv::bake
