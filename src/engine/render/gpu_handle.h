#pragma once

namespace kv {

/// Owns one object of the graphics driver. It may be dropped on any thread, and outlive its context.
class GpuHandle {
 public:
  enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Sampler, Program };

  GpuHandle() = default;
  /// Makes a new object; needs the context.
  explicit GpuHandle(Kind kind);
  GpuHandle(GpuHandle&& other) noexcept;
  GpuHandle& operator=(GpuHandle other) noexcept;
  ~GpuHandle();

  /// 0 when empty or made in an earlier context.
  unsigned Id() const;

  /// Deletes the objects that were dropped; needs the context.
  static void DeleteDropped();
  /// Empties every handle, because a new context takes over.
  static void ForgetAll();

 private:
  Kind kind_ = Kind::Buffer;
  unsigned id_ = 0;
  int context_ = 0;
};

}  // namespace kv
