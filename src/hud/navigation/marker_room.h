#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace kv {

/// Where the objective marker may draw, in pixels from the bottom left: its area of the screen, less the boxes that
/// the HUD's controls and readouts take.
struct MarkerRoom {
  Rect area;
  std::vector<Rect> taken;

  /// Inside the area, and over none of the taken boxes; touching one is allowed.
  bool Fits(const Rect& box) const;
  /// The centre nearest `to`, on the line from `from` to `to`, at which a box of `size` fits; none if it fits nowhere
  /// along it.
  std::optional<Vec2> LastFitAlong(Vec2 from, Vec2 to, Vec2 size) const;
  /// The centre nearest `to` at which a box of `size` fits; none if it fits nowhere.
  std::optional<Vec2> NearestFit(Vec2 to, Vec2 size) const;
};

/// The box of `size` around a centre.
Rect BoxAround(Vec2 centre, Vec2 size);
/// The smallest box around both; an empty one (no width or height) adds nothing.
Rect Union(const Rect& a, const Rect& b);

}  // namespace kv
