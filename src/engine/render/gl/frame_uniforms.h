#pragma once

#include <array>

#include "engine/core/math.h"

namespace kv {

struct View;

/// The block "Frame" of common.glsl, member for member. Points are relative to the eye.
struct FrameUniforms {
  static constexpr size_t kLampCount = 2;

  /// Takes the view, the scene's `Lighting` and its lights.
  void Capture(const View& view);
  /// Whether a point or spot light reaches into a box of the scene.
  bool LampReaches(const Bounds& bounds) const;

  Mat4 viewProjection{1};
  Mat4 shadowMatrix{1};
  Vec4 eyeAndTime{0};
  Vec4 rightAndPixelAngle{0};
  Vec4 upAndNight{0};
  Vec4 forwardAndShadowTexel{0};
  Vec4 sunDirectionAndFogStart{0};
  Vec4 sunColorAndFogScale{0};
  Vec4 ambientSkyAndHaze{0};
  Vec4 ambientGroundAndHorizonWidth{0};
  Vec4 zenithAndFarPlane{0};
  Vec4 horizonAndSaturation{0};
  Vec4 belowAndItsWidth{0};
  Vec4 sunwardAndPixelSize{0};
  Vec4 glow{0};
  Vec4 glowDirection{0};
  std::array<Vec4, kLampCount> lampPosition{};
  std::array<Vec4, kLampCount> lampDirection{};
  std::array<Vec4, kLampCount> lampColor{};
};

}  // namespace kv
