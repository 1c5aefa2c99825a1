#pragma once

#include "engine/assets/image_data.h"
#include "engine/render/gpu_handle.h"

namespace kv {

class Device;
class Texture;

/// A texture with a depth buffer to draw into, through a multisampled picture if asked for.
class RenderTarget {
 public:
  /// Directs drawing here.
  void Begin(Device& device, const Texture& texture, int samples);
  /// Leaves the picture in the texture, and the texture bound for reading and blitting.
  void End();

  /// The rows of the framebuffer that is bound for reading, from the top.
  static ImageData Read(int width, int height);

 private:
  void Allocate();

  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  GpuHandle textureFrame_;
  GpuHandle sampledFrame_;
  GpuHandle sampledColor_;
  GpuHandle depth_;
};

}  // namespace kv
