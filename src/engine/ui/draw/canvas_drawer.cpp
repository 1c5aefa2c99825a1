/*
 * Walks the nodes of a canvas and lets their graphics paint into a Painter, then passes the
 * resulting batches on. Screen canvases share one painter and go to the overlay together; a world
 * canvas is painted alone when its renderer submits it, and reaches this drawer through a
 * file-wide pointer. Each node starts from its parent's transform, tint and clips, kept in an
 * array parallel to the nodes.
 */
#include "engine/ui/draw/canvas_drawer.h"

#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/graphic.h"

namespace kv {
namespace {

constexpr int kScreenAtlasSide = 2048;
constexpr int kWorldAtlasSide = 1024;

CanvasDrawer* currentDrawer = nullptr;

}  // namespace

CanvasDrawer::CanvasDrawer()
    : screenAtlas_(kScreenAtlasSide),
      worldAtlas_(kWorldAtlasSide),
      screenPainter_(screenAtlas_, true),
      worldPainter_(worldAtlas_, false) {
  currentDrawer = this;
}

CanvasDrawer::~CanvasDrawer() { currentDrawer = nullptr; }

void CanvasDrawer::DrawOnScreen(std::span<Canvas* const> canvases) {
  const auto paintAll = [&] {
    screenPainter_.Clear();
    for (const Canvas* canvas : canvases) {
      if (!canvas->IsInWorld()) Paint(*canvas, screenPainter_);
    }
  };
  paintAll();
  // The first painting may hold empty tiles and point at places that are now given up, so it is
  // replaced whole. If room runs out again, the flag waits for the next call.
  if (screenAtlas_.Tidy()) paintAll();
  screenPainter_.ForEachBatch([this](const Painter::Batch& batch, auto vertices, auto indices) {
    if (!exactMaterial_) exactMaterial_ = Material::Create("UIExact");
    Overlay::Draw(vertices, indices, batch.texture, batch.ownTexture ? nullptr : exactMaterial_.get());
  });
  worldAtlas_.Tidy();
}

void CanvasDrawer::Submit(const Canvas& canvas, DrawList& list) {
  if (!worldMaterial_) {
    worldMaterial_ = Material::Create("UI");
    onTopMaterial_ = Material::Create("UI");
    onTopMaterial_->state.depthTest = false;
  }
  worldPainter_.Clear();
  Paint(canvas, worldPainter_);
  // Vertices come out in pixels, so they are scaled back to canvas units before the object's
  // matrix applies.
  const Mat4 matrix = canvas.Owner()->Matrix() * Compose(Vec3(0), Quat(), Vec3(1 / canvas.ScaleFactor()));
  worldPainter_.ForEachBatch([&](const Painter::Batch& batch, auto vertices, auto indices) {
    list.AddTriangles(vertices, indices, canvas.alwaysOnTop ? *onTopMaterial_ : *worldMaterial_, matrix, batch.texture);
  });
}

void CanvasDrawer::Paint(const Canvas& canvas, Painter& painter) {
  CanvasTree& tree = canvas.Tree();
  tree.Resolve();
  const float scale = canvas.ScaleFactor();
  const Inherited root{{{scale, 0}, {0, scale}, canvas.IsInWorld() ? Vec2(0) : Screen::Size() / 2.0f}, kWhite};
  const std::vector<CanvasNode>& nodes = tree.Nodes();
  inherited_.resize(nodes.size());
  for (size_t index = 0; index < nodes.size();) {
    const CanvasNode& node = nodes[index];
    // `end` is the index after the node's last descendant, so the whole subtree is skipped and no
    // child reads a state that wasn't set.
    if (node.alpha <= 0) {
      index = node.end;
      continue;
    }
    Inherited& state = inherited_[index++] = node.parent == CanvasNode::kNone ? root : inherited_[node.parent];
    if (node.selectable) ApplyControlState(node, state);
    // Drops the clips that earlier siblings and their children added. The ancestors' clips come
    // first in the list, so cutting it to the parent's count leaves exactly those.
    painter.RestoreClips(state.clipCount);
    // The node's own alpha goes into the painter's tint but not into `state`, so children don't
    // inherit it from there.
    painter.Use(state.toPixels * node.frame.toCanvas, state.tint.WithAlpha(state.tint.a * node.alpha));
    if (node.mask) painter.ClipToBox(node.frame.rect, node.mask->cornerRadius);
    state.clipCount = painter.ClipCount();
    for (Graphic* graphic : tree.GraphicsOf(node)) graphic->Paint(painter, node.frame.rect);
  }
}

void CanvasDrawer::ApplyControlState(const CanvasNode& node, Inherited& state) const {
  const Selectable& control = *node.selectable;
  if (!control.interactable || !node.interactable) {
    state.tint = state.tint * control.disabledColor;
  } else if (control.IsPressed()) {
    state.tint = state.tint * control.pressedColor;
    const float scale = control.pressedScale;
    const Vec2 center = node.frame.toCanvas(node.frame.rect.Center());
    // Scales about the control's centre: at 0.9 a centre at x = 100 maps to 90 + 10, so it stays
    // put. Children shrink along, as they start from this state.
    state.toPixels = state.toPixels * Affine{{scale, 0}, {0, scale}, center * (1 - scale)};
  } else {
    state.tint = state.tint * (node.object == highlighted ? control.highlightedColor : control.normalColor);
  }
}

void WorldCanvasRenderer::Submit(DrawList& list) {
  const auto* canvas = Get<Canvas>();
  if (currentDrawer && canvas && canvas->IsEnabled() && canvas->IsInWorld()) currentDrawer->Submit(*canvas, list);
}

}  // namespace kv
