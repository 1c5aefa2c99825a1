#pragma once

#include <optional>
#include <span>

#include "engine/assets/image_data.h"
#include "engine/render/draw_vertex.h"

namespace kv {

class Camera;
class Material;
class Texture;

/// The cost of the last frame that was drawn, shadows and interface included.
struct FrameStatistics {
  int drawCalls = 0;
  int triangles = 0;
};

/// What the graphics driver says of itself; empty while there is no context.
struct GraphicsDeviceInfo {
  std::string name;
  std::string vendor;
  std::string version;
  int maxTextureSize = 0;
};

/// The renderer's settings and services. Those that draw need a `RenderSystem` and a `Window`, and throw without.
class Graphics {
 public:
  /// 0: neither shadows nor smoothed edges. 1: shadows. 2: both.
  static constexpr int kBestQuality = 2;
  static int QualityLevel();
  static void SetQualityLevel(int level);
  /// Samples a pixel; 0 turns multisampling off.
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);
  /// Things further from the camera than this, in metres, cast no shadow.
  static float ShadowDistance();
  static void SetShadowDistance(float metres);

  static FrameStatistics Statistics();
  static GraphicsDeviceInfo DeviceInfo();

  /// Waits until everything asked for so far is drawn.
  static void Finish();
  /// What was drawn last, before the window presents it.
  static ImageData ReadScreen();
  /// One camera's picture, enabled or not, with smooth edges; see-through where its background colour is.
  static ImageData RenderToImage(const Camera& camera, int width, int height);
  /// The seconds that one blended quad with two textures takes to cover 1280x720: a yardstick for frame times.
  static double MeasureFill();
};

/// Flat triangles on top of the cameras' pictures, in pixels from the bottom left corner of the screen.
class Overlay {
 public:
  /// Draws at once, so call it from the `Draw` of a system that was added after the `RenderSystem`. A null texture is
  /// white and a null material has the shader "UI": straight alpha, blended in display colours.
  static void Draw(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices, const Texture* texture,
                   const Material* material = nullptr, std::optional<Rect> scissor = {});
};

}  // namespace kv
