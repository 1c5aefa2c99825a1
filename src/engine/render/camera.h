#pragma once

#include "engine/render/live_entry.h"
#include "engine/scene/component.h"

namespace kv {

class Texture;

/// Draws what it sees along its object's forward axis. Screen points are pixels from the bottom left corner.
class Camera : public Component {
 public:
  /// What is wiped before it draws.
  enum class Clear { Color, Depth, Nothing };
  /// A scene's cameras are there before anything is created that looks for one.
  static constexpr int kOrder = -1000;
  static constexpr std::string_view kMainTag = "MainCamera";

  /// The enabled camera whose object is tagged "MainCamera", or null.
  static Camera* Main();
  static const std::vector<Camera*>& Enabled() { return LiveEntry<Camera>::All(); }

  float fieldOfView = 60;      ///< degrees, vertical
  float nearClipPlane = 0.3f;  ///< m
  float farClipPlane = 1000;   ///< m
  bool orthographic = false;
  float orthographicSize = 5;  ///< m, half the height
  /// Higher ones draw later. Cameras with a target texture come before all others.
  int order = 0;
  Clear clear = Clear::Color;
  Color backgroundColor = kBlack;
  LayerMask cullingMask = LayerMask::All();
  /// By layer, in metres; 0 means the far plane.
  std::array<float, Layers::kCount> layerCullDistances{};
  /// An orthographic camera never has any.
  bool fog = true;
  /// The part of the target that it draws to, 0..1 from the bottom left.
  Rect viewport{0, 0, 1, 1};
  /// From `Texture::ForRendering`; the screen when empty.
  Asset<Texture> targetTexture;

  /// `viewport` in pixels.
  Rect PixelRect() const;
  float Aspect() const;
  /// z is the distance ahead of the camera; behind it z is negative and the point is mirrored.
  Vec3 WorldToScreenPoint(Vec3 point) const;
  /// As above, with x and y 0..1 across the viewport.
  Vec3 WorldToViewportPoint(Vec3 point) const;
  /// z is the distance ahead of the camera.
  Vec3 ScreenToWorldPoint(Vec3 point) const;
  /// Starts on the near plane.
  Ray ScreenPointToRay(Vec2 point) const;

  void Describe(Fields& fields) override;
  void OnEnable() override { live_.Join(this); }
  void OnDisable() override { live_.Leave(); }

 private:
  LiveEntry<Camera> live_;
};

}  // namespace kv
