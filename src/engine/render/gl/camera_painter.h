#pragma once

#include "engine/render/gl/frame_uniforms.h"
#include "engine/render/gl/shadow_map.h"

namespace kv {

/// Draws one camera's picture. No depth buffer spans a cockpit and a horizon, so a deep view is cut into a near and a
/// far slice, each with its own projection and its own half of the depth buffer.
class CameraPainter {
 public:
  explicit CameraPainter(Device& device) : device_(device) {}

  /// Into `area` of the bound framebuffer, in pixels. `upsideDown` is for textures, whose first row is their top.
  void Paint(const Camera& camera, const Rect& area, float shadowDistance, bool upsideDown);

 private:
  /// A stretch of the view's depth, in metres, and the stretch of the depth buffer that it gets.
  struct Slice {
    float nearPlane, farPlane;
    float firstDepth, lastDepth;
  };

  void PaintSlice(const View& view, const Slice& slice, bool solids);

  Device& device_;
  ShadowMap shadowMap_;
  DrawList list_;
  FrameUniforms frame_;
  bool upsideDown_ = false;
};

}  // namespace kv
