/*
 * Wraps a texture in a framebuffer, and with multisampling draws into a separate renderbuffer
 * first. `Begin` rebuilds the buffers when the size or sample count changes and attaches the
 * texture; `End` resolves the samples into it. `End` then leaves the texture bound for reading and
 * the default framebuffer for drawing, so that `Read` or a blit can follow directly.
 */
#include "engine/render/gl/render_target.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/gl/device.h"
#include "engine/render/texture.h"

namespace kv {

void RenderTarget::Allocate() {
  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  const auto attach = [&](GLenum attachment, GLenum format) {
    GpuHandle buffer(GpuHandle::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    // Only the storage is held to the driver's limit. `samples_` keeps the number asked for;
    // otherwise asking for 8 where 4 is the most would make `Begin` allocate anew every time.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples_, mostSamples), format, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
    return buffer;
  };
  textureFrame_ = GpuHandle(GpuHandle::Kind::Framebuffer);
  sampledFrame_ = samples_ > 0 ? GpuHandle(GpuHandle::Kind::Framebuffer) : GpuHandle();
  // `attach` works on the bound framebuffer, so this comes before the attachments. The depth
  // buffer thus belongs to whichever frame is drawn into.
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? sampledFrame_.Id() : textureFrame_.Id());
  sampledColor_ = samples_ > 0 ? attach(GL_COLOR_ATTACHMENT0, GL_RGBA8) : GpuHandle();
  depth_ = attach(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8);
}

void RenderTarget::Begin(Device& device, const Texture& texture, int samples) {
  if (texture.Width() != width_ || texture.Height() != height_ || samples != samples_) {
    width_ = texture.Width();
    height_ = texture.Height();
    samples_ = samples;
    Allocate();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, textureFrame_.Id());
  // Attached on every call, since another texture of the same size doesn't lead to a new
  // allocation.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, device.PrepareToDrawInto(texture), 0);
  if (samples_ > 0) glBindFramebuffer(GL_FRAMEBUFFER, sampledFrame_.Id());
}

void RenderTarget::End() {
  // The scissor rectangle also clips blits, and would leave part of the texture without the new
  // picture.
  glDisable(GL_SCISSOR_TEST);
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFrame_.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, textureFrame_.Id());
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, textureFrame_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

ImageData RenderTarget::Read(int width, int height) {
  ImageData image(width, height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // The driver delivers the bottom row first. At a height of 5, rows 0 and 4 and rows 1 and 3
  // change places, and row 2 stays.
  for (int row = 0; row < height / 2; ++row) {
    std::swap_ranges(image.At(0, row), image.At(0, row + 1), image.At(0, height - 1 - row));
  }
  return image;
}

}  // namespace kv
