#pragma once

#include "engine/assets/asset_types.h"
#include "engine/render/draw_list.h"
#include "engine/render/gpu_handle.h"

namespace kv {

class Device;
struct FrameUniforms;

/// The sun's view of the shadow casters near the camera, fitted tightly around them.
class ShadowMap {
 public:
  ShadowMap();

  /// Draws the map, which changes the bound framebuffer, and enters it in `frame`. Casters count within `distance`.
  void Update(Device& device, const View& view, float distance, FrameUniforms& frame);
  /// Whether a shadow may fall into a box of the scene.
  bool Reaches(const Bounds& bounds) const;

 private:
  /// The box around the casters, in the sun's axes and relative to the eye; empty when there are none.
  Bounds Fit(const Mat4& sunFromScene, float distance) const;

  GpuHandle texture_{GpuHandle::Kind::Texture};
  GpuHandle frame_{GpuHandle::Kind::Framebuffer};
  Asset<Material> casterMaterial_;
  DrawList casters_;
  bool inUse_ = false;
  /// From the scene to the map's 0..1 cube.
  Mat4 mapFromScene_{1};
};

}  // namespace kv
