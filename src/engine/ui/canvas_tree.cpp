/*
 * Flattens a canvas's active objects into a list, lays them out, works out their frames and finds
 * the one that a touch hits. `Refresh` gathers nodes and raw component pointers again only when
 * the structure version or the canvas differs, and new nodes hold default frames until `Resolve`
 * runs. `Arrange` belongs before `Resolve`, since it may resize what the frames are made from.
 */
#include "engine/ui/canvas_tree.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace kv {
namespace {

/// Sizes travel up a tree in one pass and down it by one level in each.
constexpr int kMostLayoutPasses = 6;

bool Covers(const CanvasNode& node, Vec2 canvasPoint, float cornerRadius) {
  const Rect& rect = node.frame.rect;
  const Vec2 point = node.frame.toCanvas.Undo(canvasPoint);
  if (!rect.Contains(point)) return false;
  const float radius = std::min({cornerRadius, rect.width / 2, rect.height / 2});
  // Measures how far the point lies beyond the rect shrunk by the radius. In a 100x40 rect with
  // radius 20, the middle of the right edge gives (20, 0), length 20, inside; the corner gives
  // (20, 20), about 28, outside.
  return Length(glm::max(glm::abs(point - rect.Center()) - rect.Size() / 2.0f + radius, Vec2(0))) <= radius;
}

template <class T>
bool Take(Component& component, T*& slot) {
  T* found = dynamic_cast<T*>(&component);
  // The first of a kind wins, but a second still returns true, so `Note` handles it as that kind.
  if (found && !slot) slot = found;
  return found != nullptr;
}

}  // namespace

void CanvasTree::Refresh(const Canvas& canvas) {
  if (canvas_ && version_ == Scene::StructureVersion()) return;
  canvas_ = &canvas;
  version_ = Scene::StructureVersion();
  nodes_.clear();
  graphics_.clear();
  arranging_.clear();
  Gather(*canvas.Owner(), CanvasNode::kNone);
}

void CanvasTree::Gather(Object& object, int parent) {
  const int index = static_cast<int>(nodes_.size());
  CanvasNode node;
  node.object = &object;
  node.parent = parent;
  node.firstGraphic = static_cast<int>(graphics_.size());
  for (const auto& component : object.Components()) Note(*component, node);
  if (node.layout || node.text) arranging_.push_back(index);
  nodes_.push_back(node);
  for (Object* child : object.Children()) {
    if (child->IsActiveSelf() && !child->Get<Canvas>()) Gather(*child, index);
  }
  // Written through the index because the recursion may reallocate `nodes_`. For A with children B
  // and D, and C below B, the list is A, B, C, D with ends 4, 3, 3, 4.
  nodes_[index].end = static_cast<int>(nodes_.size());
}

void CanvasTree::Note(Component& component, CanvasNode& node) {
  // The transform is taken even when disabled, so this test comes before the one for `IsEnabled`.
  if (Take(component, node.transform) || !component.IsEnabled()) return;
  if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
    graphics_.push_back(graphic);
    ++node.graphicCount;
    Take(component, node.text);
    return;
  }
  if (Take(component, node.layout) || Take(component, node.group) || Take(component, node.mask)) return;
  Take(component, node.selectable);
  node.takesPresses |= dynamic_cast<PressHandler*>(&component) != nullptr;
  node.takesDrags |= dynamic_cast<DragHandler*>(&component) != nullptr;
}

void CanvasTree::Arrange() {
  bool changed = true;
  for (int pass = 0; changed && pass < kMostLayoutPasses; ++pass) {
    changed = false;
    // Backwards, children come before their parents, so a parent's layout sees sizes already
    // updated in this pass.
    for (const int index : std::views::reverse(arranging_)) {
      const CanvasNode& node = nodes_[index];
      if (node.text && node.text->fit != Text::Fit::None && node.transform) {
        changed |= node.text->FitRect(*node.transform, node.transform->Size());
      }
      if (node.layout) changed |= node.layout->Arrange();
    }
  }
}

void CanvasTree::Resolve() {
  CanvasNode outside;
  // Parents precede their children in the list, so one forward pass suffices. Nested groups
  // multiply: 0.5 inside 0.5 gives 0.25.
  for (CanvasNode& node : nodes_) {
    const bool root = node.parent == CanvasNode::kNone;
    const CanvasNode& parent = root ? outside : nodes_[node.parent];
    node.frame = root ? UiFrame::Of(node.object) : parent.frame.Child(*node.object, node.transform);
    node.alpha = parent.alpha * (node.group ? node.group->alpha : 1);
    node.interactable = parent.interactable && (!node.group || node.group->interactable);
    node.blocksTouches = parent.blocksTouches && (!node.group || node.group->blocksTouches);
  }
}

// Doesn't ask `interactable`, so a disabled control still keeps touches from what lies under it.
bool CanvasTree::StopsTouches(const CanvasNode& node) const {
  return node.blocksTouches &&
         (node.takesPresses || node.takesDrags || std::ranges::any_of(GraphicsOf(node), &Graphic::raycastTarget));
}

int CanvasTree::NodeAt(Vec2 screenPoint) const {
  const Vec2 point = canvas_->FromScreen(screenPoint);
  int found = CanvasNode::kNone;
  for (int index = 0; index < static_cast<int>(nodes_.size());) {
    const CanvasNode& node = nodes_[index];
    if (node.mask && !Covers(node, point, node.mask->cornerRadius)) {
      // Skips the whole masked subtree. Without a mask, children are still tested when the point
      // misses their parent, and the last hit wins because it is drawn on top.
      index = node.end;
      continue;
    }
    if (StopsTouches(node) && Covers(node, point, 0)) found = index;
    ++index;
  }
  return found;
}

}  // namespace kv
