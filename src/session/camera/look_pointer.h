#pragma once

#include <optional>

#include "engine/core/math.h"

namespace kv {

/// The player's fingers or mouse as they turn and zoom a view. A press belongs to the interface or to the view by
/// where it began, until every finger has lifted.
class LookPointer {
 public:
  /// Once a frame, before the rest.
  void Update();

  bool IsPressedOnGame() const { return touchOverGame; }
  /// This frame's movement as a share of the screen, y up.
  Vec2 Movement() const { return movement_; }
  /// Metres to move closer: a pinch, or the mouse wheel.
  float Zoom() const;

 private:
  bool touchOverUI = false;
  bool touchOverGame = false;
  std::optional<int> fingerIDToRotate;
  Vec2 movement_;
};

}  // namespace kv
