/*
 * Joins the engine's draw step to the compositor, and backs the static Graphics, Lighting and
 * Overlay calls with state shared across the file. The constructor registers loaders and
 * components and resets that state; the compositor is made by the first call that passes through
 * PrepareToDraw. Draw and Overlay::Draw do nothing without a system and a window, whereas reading
 * the screen, rendering to an image and measuring throw.
 */
#include "engine/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/compositor.h"
#include "engine/render/light.h"
#include "engine/render/lighting.h"
#include "engine/render/lod_group.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace kv {
namespace {

GraphicsSettings settings;
Lighting lighting;
bool hasSystem = false;
/// Made when something is first drawn.
std::unique_ptr<Compositor> compositor;

bool CanDraw() { return hasSystem && Window::Current(); }
// Asks more of the window than CanDraw: queries and teardown need a context that is already there,
// while drawing goes through PrepareToDraw.
bool HasContext() { return Window::Current() && Window::Current()->HasContext(); }

Compositor& PrepareToDraw() {
  if (!CanDraw()) throw std::runtime_error("Drawing needs a RenderSystem and a Window");
  Window::Current()->PrepareToDraw();
  if (!compositor) compositor = std::make_unique<Compositor>(settings);
  return *compositor;
}

std::string DriverText(GLenum name) {
  const GLubyte* text = glGetString(name);
  // glGetString returns null on an error, and a string must not be built from null.
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

RenderSystem::RenderSystem() {
  RegisterAsset<Texture>({".png", ".jpg"}, &Texture::Decode);
  RegisterAsset<Mesh>({".glb"}, &Mesh::Decode);
  // For colliders. It comes second, so that a template's meshes are prefetched in the form that is drawn.
  RegisterAsset<MeshData>(
      {".glb"}, [](const AssetFile& file) { return std::make_shared<MeshData>(MeshData::Decode(file.bytes)); });
  RegisterAsset<Shader>({".shader"}, &Shader::Decode);
  RegisterRecordAsset<Material>();
  RegisterComponents<Camera, Light, LodGroup, Renderer, MeshRenderer>();
  // These variables outlive a RenderSystem, so a later one would otherwise start with its
  // predecessor's settings.
  settings = {};
  lighting = {};
  hasSystem = true;
}

RenderSystem::~RenderSystem() {
  hasSystem = false;
  // The compositor and the global textures let go of what they hold before the handles are dealt
  // with below.
  compositor.reset();
  Shader::ClearGlobals();
  // Deleting needs a context; without one the handles are only forgotten.
  if (HasContext()) GpuHandle::DeleteDropped();
  GpuHandle::ForgetAll();
}

void RenderSystem::Draw() {
  if (CanDraw()) PrepareToDraw().DrawCameras();
}

Lighting& Lighting::Current() { return lighting; }

int Graphics::QualityLevel() { return settings.qualityLevel; }
void Graphics::SetQualityLevel(int level) { settings.qualityLevel = std::clamp(level, 0, kBestQuality); }
int Graphics::AntiAliasing() { return settings.samples; }
// One sample per pixel is no anti-aliasing, so 1 and anything lower is stored as 0.
void Graphics::SetAntiAliasing(int samples) { settings.samples = samples > 1 ? samples : 0; }
float Graphics::ShadowDistance() { return settings.shadowDistance; }
void Graphics::SetShadowDistance(float metres) { settings.shadowDistance = metres; }

FrameStatistics Graphics::Statistics() { return compositor ? compositor->Statistics() : FrameStatistics(); }

GraphicsDeviceInfo Graphics::DeviceInfo() {
  if (!HasContext()) return {};
  GraphicsDeviceInfo info{DriverText(GL_RENDERER), DriverText(GL_VENDOR), DriverText(GL_VERSION)};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
  return info;
}

void Graphics::Finish() {
  if (HasContext()) glFinish();
}

ImageData Graphics::ReadScreen() {
  PrepareToDraw();
  // Binds the default framebuffer, since drawing may have left another one bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ImageData image = RenderTarget::Read(Screen::Width(), Screen::Height());
  // Each pixel has four bytes with alpha last; setting it to 255 makes the picture opaque whatever
  // blending left there.
  for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
  return image;
}

ImageData Graphics::RenderToImage(const Camera& camera, int width, int height) {
  return PrepareToDraw().RenderToImage(camera, width, height);
}

double Graphics::MeasureFill() { return PrepareToDraw().MeasureFill(); }

void Overlay::Draw(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices, const Texture* texture,
                   const Material* material, std::optional<Rect> scissor) {
  if (CanDraw()) PrepareToDraw().DrawOverlay(vertices, indices, texture, material, scissor);
}

}  // namespace kv
