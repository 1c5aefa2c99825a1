#pragma once

#include <vector>

#include "engine/render/gl/camera_painter.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/mesh.h"

namespace kv {

/// The choices that `Graphics` keeps.
struct GraphicsSettings {
  int qualityLevel = Graphics::kBestQuality;
  int samples = 0;
  float shadowDistance = 50;  ///< m
};

/// Puts a frame together from the cameras' pictures and the overlay. It lives in the context that it was made in.
class Compositor {
 public:
  explicit Compositor(const GraphicsSettings& settings);

  void DrawCameras();
  /// See `Overlay::Draw`.
  void DrawOverlay(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices, const Texture* texture,
                   const Material* material, std::optional<Rect> scissor);
  /// See `Graphics`.
  ImageData RenderToImage(const Camera& camera, int width, int height);
  double MeasureFill();

  FrameStatistics Statistics() const { return device_.statistics; }

 private:
  void Paint(const Camera& camera, Vec2 targetSize, bool upsideDown);
  void DrawScreenCameras();
  void CoverTarget(const Material& material, const Texture& texture);
  void BeginOverlay();

  const GraphicsSettings& settings_;
  Device device_;
  CameraPainter painter_{device_};
  RenderTarget screenTarget_;
  RenderTarget textureTarget_;
  /// The 3D picture on its way to the screen.
  Asset<Texture> picture_;
  Asset<Material> smoothing_;
  Asset<Material> overlay_;
  Mesh quad_;
  std::vector<const Camera*> cameras_;
};

}  // namespace kv
