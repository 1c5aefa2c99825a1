#pragma once

#include <array>

#include "engine/core/math.h"

namespace kv {

class Camera;

/// What a camera sees in one picture, in scene space.
struct View {
  View(const Camera& source, Vec2 pixels);

  /// False only when the box is certainly out of sight.
  bool Sees(const Bounds& bounds) const;
  /// To the nearest point of the box; 0 from inside.
  float DistanceTo(const Bounds& bounds) const {
    return Distance(position, glm::clamp(position, bounds.min, bounds.max));
  }
  /// From points relative to `position` to clip space, for a part of the depth range.
  Mat4 Projection(float nearPlane, float farPlane) const;

  const Camera& camera;
  Vec3 position, right, up, forward;
  /// Half the picture's width and height: at a distance of one metre, or in metres when orthographic.
  Vec2 halfSize;
  /// The size of one pixel, in the same measure.
  float pixelSize = 0;
  /// A distance times this is the distance at which a thing looks as large through an ordinary lens.
  float lensScale = 1;

 private:
  /// Normals point inwards; relative to `position`.
  std::array<Vec4, 6> planes_;
};

}  // namespace kv
