#pragma once

#include "engine/ui/rect_transform.h"

namespace kv {

class Camera;
class CanvasTree;

/// The root of a tree of interface objects. Later siblings draw on top. A canvas below another is a root of its own.
class Canvas : public Component {
 public:
  /// A `Screen` canvas covers the screen. A `World` one stands at its object's pose, sized by its `RectTransform`; it
  /// reads the right way round when seen along its forward axis.
  enum class RenderMode { Screen, World };

  RenderMode renderMode = RenderMode::Screen;
  /// Higher ones draw later and are touched first.
  int sortOrder = 0;
  /// Keeps the scale factor a whole number.
  bool pixelPerfect = false;
  /// World only: the camera that touches come through; the main one when empty.
  Ref<Camera> camera;
  /// World only: the sharpness of its text and shapes.
  float pixelsPerUnit = 2;
  /// World only: not hidden by what stands in front of it.
  bool alwaysOnTop = false;

  Canvas();
  ~Canvas() override;
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& Enabled();

  bool IsInWorld() const { return renderMode == RenderMode::World; }
  /// Pixels to a canvas unit.
  float ScaleFactor() const;
  Rect Area() const;
  /// Between the canvas's space and pixels from the bottom left. What is behind the camera maps far away.
  Vec2 ToScreen(Vec2 point) const;
  Vec2 FromScreen(Vec2 point) const;
  /// Its active objects, up to date.
  CanvasTree& Tree() const;

 private:
  std::unique_ptr<CanvasTree> tree_;
};

/// Scales a screen canvas so that it is at least the reference size both ways. A canvas without one behaves as if it
/// had the default.
class CanvasScaler : public Component {
 public:
  static constexpr Vec2 kDefaultResolution{1280, 720};
  Vec2 referenceResolution = kDefaultResolution;

  void Describe(Fields& fields) override { KV_FIELDS(referenceResolution); }
};

/// Fades, disables or lets touches through everything on and below its object.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksTouches = true;

  void Describe(Fields& fields) override { KV_FIELDS(alpha, interactable, blocksTouches); }
};

/// Cuts everything on and below its object, and the touches on it, to the object's rect.
class Mask : public Component {
 public:
  /// Half the shorter side or more makes a square mask round.
  float cornerRadius = 0;

  void Describe(Fields& fields) override { KV_FIELDS(cornerRadius); }
};

}  // namespace kv
