#pragma once

#include <array>
#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/gl/frame_uniforms.h"
#include "engine/render/gl/program_cache.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"

namespace kv {

/// Hands textures, meshes and draws to the current OpenGL ES context.
class Device {
 public:
  Device();

  /// For all draws that follow. `upsideDown` tells that the projection mirrors the picture.
  void SetFrame(const FrameUniforms& frame, bool upsideDown = false);
  /// The triangles of the items that have no mesh.
  void SetTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices);
  void Draw(const DrawItem& item, ShaderVariant variant = {});
  /// Wipes the current target, within the scissor rectangle; the colour too when one is given.
  void Clear(std::optional<Color> color);

  /// The driver's name for a texture that is about to be drawn into.
  unsigned PrepareToDrawInto(const Texture& texture);

  FrameStatistics statistics;

 private:
  static constexpr size_t kSamplerCount = 8;

  /// Mipmaps are made with a new texture's first upload only when asked for, since they take a third more memory.
  void Upload(const Texture& texture, bool withMipmaps = false);
  void Upload(const Mesh& mesh);
  void BindTexture(int unit, const Texture& texture, Sampling sampling);
  void BindUniforms(const Program& program, const DrawItem& item);
  void Count(int triangles);

  ProgramCache programs_;
  GpuHandle frameBuffer_{GpuHandle::Kind::Buffer};
  GpuHandle triangleArray_{GpuHandle::Kind::VertexArray};
  GpuHandle triangleVertices_{GpuHandle::Kind::Buffer};
  GpuHandle triangleIndices_{GpuHandle::Kind::Buffer};
  std::array<GpuHandle, kSamplerCount> samplers_;
  Vec3 eye_{0};
  bool upsideDown_ = false;
  /// The driver draws on the processor.
  bool software_ = false;
  int unflushedTriangles_ = 0;
};

}  // namespace kv
