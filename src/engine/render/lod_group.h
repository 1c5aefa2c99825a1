#pragma once

#include "engine/scene/component.h"

namespace kv {

struct View;

/// Shows one of several sets of renderers, by the camera's distance and zoom.
class LodGroup : public Component {
 public:
  /// The renderers on and below some objects, shown up to a distance.
  struct Level {
    float distance = kInfinity;  ///< m
    std::vector<Ref<Object>> objects;

    void Describe(Fields& fields) { KV_FIELDS(distance, objects); }
  };
  static constexpr size_t kMaxLevels = 8;

  /// From near to far. Beyond the last, nothing shows.
  std::vector<Level> levels;

  /// `levels.size()` beyond the last.
  size_t LevelFor(const View& view) const;
  /// Takes in the renderers that stand below the levels' objects now.
  void Gather();

  void Describe(Fields& fields) override { KV_FIELDS(levels); }
  void OnLoaded(Loader& loader) override;
  void OnCreate() override { Gather(); }
};

}  // namespace kv
