/*
 * Paints the cameras in order and brings the result to the screen, then draws overlays on top.
 * Cameras with a target texture are painted first, so that the screen's cameras can show those
 * textures in the same frame. The screen's cameras draw straight to framebuffer 0, or into
 * `picture_` when the edges are to be smoothed or multisampled. The overlay goes to framebuffer 0
 * directly, so it must be drawn after DrawCameras. Settings are held by reference, must outlive
 * this object and take effect at the next call.
 */
#include "engine/render/gl/compositor.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"

namespace kv {
namespace {

// The least quality level with shadows; below it the painter gets a shadow distance of 0.
constexpr int kShadowQuality = 1;
// The least level at which a shader smooths the edges, provided that multisampling is off.
constexpr int kSmoothQuality = 2;
constexpr int kImageSamples = 4;

// Divides the colour by its alpha: 64 at alpha 128 becomes 127. Alpha 0 is skipped, as it would
// divide by zero, and a colour above its alpha is capped at 255.
void Unpremultiply(ImageData& image) {
  for (size_t index = 0; index < image.pixels.size(); index += 4) {
    const int alpha = image.pixels[index + 3];
    for (size_t channel = index; alpha > 0 && channel < index + 3; ++channel) {
      image.pixels[channel] = static_cast<uint8_t>(std::min(image.pixels[channel] * 255 / alpha, 255));
    }
  }
}

Asset<Texture> NoiseTexture(int side, uint64_t seed) {
  ImageData image(side, side);
  Generator generator(seed);
  for (uint8_t& byte : image.pixels) byte = static_cast<uint8_t>(generator.Bits());
  return std::make_shared<Texture>(std::move(image));
}

}  // namespace

Compositor::Compositor(const GraphicsSettings& settings)
    : settings_(settings),
      smoothing_(Material::Create("SmoothEdges")),
      overlay_(Material::Create("UI")),
      quad_(MakeQuad()) {
  overlay_->state.depthTest = false;
}

void Compositor::Paint(const Camera& camera, Vec2 targetSize, bool upsideDown) {
  const Vec2 size = camera.viewport.Size() * targetSize;
  const Vec2 corner = camera.viewport.Min() * targetSize;
  // Upside down, the area is measured from the other edge: the lowest 25 rows of a target 100 high
  // start at 100 - 0 - 25 = 75.
  const Rect area{corner.x, upsideDown ? targetSize.y - corner.y - size.y : corner.y, size.x, size.y};
  painter_.Paint(camera, area, settings_.qualityLevel >= kShadowQuality ? settings_.shadowDistance : 0, upsideDown);
}

void Compositor::DrawCameras() {
  GpuHandle::DeleteDropped();
  device_.statistics = {};
  cameras_.clear();
  for (const Camera* camera : Camera::Enabled()) {
    // Inserting after equals keeps cameras of the same order in the sequence in which they were
    // enabled in the list.
    cameras_.insert(std::ranges::upper_bound(cameras_, camera->order, {}, &Camera::order), camera);
  }

  for (const Camera* camera : cameras_) {
    if (!camera->targetTexture) continue;
    textureTarget_.Begin(device_, *camera->targetTexture, settings_.samples);
    // The braces mean no colour, so this wipes depth and stencil; what happens to the texture's
    // colour is up to the camera's own clear mode.
    device_.Clear({});
    Paint(*camera, camera->targetTexture->Size(), true);
    textureTarget_.End();
  }
  // What remains are the screen's cameras, which the test below and DrawScreenCameras count on.
  std::erase_if(cameras_, [](const Camera* camera) { return camera->targetTexture != nullptr; });

  if (cameras_.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    device_.Clear(kBlack);
  } else {
    DrawScreenCameras();
  }
}

void Compositor::DrawScreenCameras() {
  const int width = Screen::Width();
  const int height = Screen::Height();
  const bool smooth = settings_.qualityLevel >= kSmoothQuality && settings_.samples == 0;
  // With samples at 0, quality 1 draws directly and quality 2 goes through the smoothing shader.
  // With samples at 4, both go through the multisampled target and are copied.
  const bool direct = !smooth && settings_.samples == 0;
  if (direct) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    if (!picture_ || picture_->Size() != Screen::Size()) picture_ = Texture::ForRendering(width, height);
    screenTarget_.Begin(device_, *picture_, settings_.samples);
  }

  const Camera& first = *cameras_.front();
  // The first camera may keep the old colour or cover just a part of the screen, so the whole
  // target is blackened beforehand.
  if (first.clear != Camera::Clear::Color || first.viewport != Rect{0, 0, 1, 1}) device_.Clear(kBlack);
  for (const Camera* camera : cameras_) Paint(*camera, Screen::Size(), false);
  if (direct) return;

  screenTarget_.End();
  if (smooth) {
    glViewport(0, 0, width, height);
    CoverTarget(*smoothing_, *picture_);
  } else {
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
}

// Draws the quad with `texture` as the material's "_MainTex". The caller must have bound the
// target and set the viewport.
void Compositor::CoverTarget(const Material& material, const Texture& texture) {
  DrawItem item;
  item.mesh = &quad_;
  item.material = &material;
  item.texture = &texture;
  device_.Draw(item);
}

void Compositor::BeginOverlay() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::Width(), Screen::Height());
  FrameUniforms frame;
  // Maps pixels from the bottom left to -1..1: on a screen 1280 wide, x = 640 gives -1 + 640 * 2 /
  // 1280 = 0. The zero scale flattens z.
  frame.viewProjection = Compose({-1, -1, 0}, Quat(1, 0, 0, 0), Vec3(2.0f / Screen::Size(), 0));
  frame.eyeAndTime.w = static_cast<float>(Time::RealNow());
  device_.SetFrame(frame);
}

void Compositor::DrawOverlay(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices,
                             const Texture* texture, const Material* material, std::optional<Rect> scissor) {
  BeginOverlay();
  if (scissor) {
    // A negative size is an OpenGL error, so it is raised to 0, which lets nothing through.
    const glm::ivec4 pixels(glm::round(Vec4(scissor->Min(), glm::max(scissor->Size(), Vec2(0)))));
    glEnable(GL_SCISSOR_TEST);
    glScissor(pixels.x, pixels.y, pixels.z, pixels.w);
  }
  DrawItem item;
  item.material = material ? material : overlay_.get();
  item.texture = texture;
  item.range = {0, static_cast<uint32_t>(indices.size())};
  // The screen's depth buffer means nothing to the overlay, whatever its material says.
  if (item.material->state.depthTest) device_.Clear({});
  device_.SetTriangles(vertices, indices);
  device_.Draw(item);
  glDisable(GL_SCISSOR_TEST);
}

// Always starts from the background colour and uses its own sample count, whatever the camera's
// clear mode and the settings say. The statistics afterwards are those of this picture.
ImageData Compositor::RenderToImage(const Camera& camera, int width, int height) {
  GpuHandle::DeleteDropped();
  device_.statistics = {};
  const Asset<Texture> texture = Texture::ForRendering(width, height);
  textureTarget_.Begin(device_, *texture, kImageSamples);
  device_.Clear(camera.backgroundColor);
  Paint(camera, texture->Size(), false);
  textureTarget_.End();
  ImageData image = RenderTarget::Read(texture->Width(), texture->Height());
  // Clearing and blending leave colours premultiplied in the target, while the image is to hold
  // them straight.
  Unpremultiply(image);
  return image;
}

// Gives the median time in seconds of covering a 1280 by 720 target once. The first run also
// uploads the textures, and the median keeps such outliers from counting.
double Compositor::MeasureFill() {
  constexpr int kWidth = 1280;
  constexpr int kHeight = 720;
  constexpr int kTextureSide = 1024;
  const Asset<Texture> target = Texture::ForRendering(kWidth, kHeight);
  const Asset<Texture> first = NoiseTexture(kTextureSide, 1);
  const Asset<Material> material = Material::Create("Fill");
  material->SetTexture("_SecondTex", NoiseTexture(kTextureSide, 2));
  textureTarget_.Begin(device_, *target, 0);
  glViewport(0, 0, kWidth, kHeight);

  std::array<double, 21> seconds{};
  for (double& taken : seconds) {
    // Waits for earlier work, so that the clock covers this one draw; the second wait makes sure
    // that the draw is done.
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    CoverTarget(*material, *first);
    glFinish();
    taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  textureTarget_.End();
  std::ranges::sort(seconds);
  return seconds[seconds.size() / 2];
}

}  // namespace kv
