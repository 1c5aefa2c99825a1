#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/draw/painter.h"

namespace kv {

class Canvas;
struct CanvasNode;

/// Draws canvases on the screen and into the cameras' pictures. There is one at a time.
class CanvasDrawer {
 public:
  CanvasDrawer();
  ~CanvasDrawer();

  /// The control under the mouse.
  Ref<Object> highlighted;

  /// Draws those that are not in the world, first to last.
  void DrawOnScreen(std::span<Canvas* const> canvases);
  void Submit(const Canvas& canvas, DrawList& list);

 private:
  /// What a node hands down to its children.
  struct Inherited {
    /// From the canvas's space.
    Affine toPixels;
    Color tint;
    size_t clipCount = 0;
  };

  void Paint(const Canvas& canvas, Painter& painter);
  void ApplyControlState(const CanvasNode& node, Inherited& state) const;

  // Text in the world is seen at every size, so it has an atlas of its own that can afford mipmaps.
  Atlas screenAtlas_;
  Atlas worldAtlas_;
  Painter screenPainter_;
  Painter worldPainter_;
  Asset<Material> exactMaterial_;
  Asset<Material> worldMaterial_;
  Asset<Material> onTopMaterial_;
  std::vector<Inherited> inherited_;
};

/// Shows the world canvas of its object, which adds it.
class WorldCanvasRenderer : public Renderer {
 public:
  void Submit(DrawList& list) override;
};

}  // namespace kv
