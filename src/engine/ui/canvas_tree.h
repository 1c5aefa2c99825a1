#pragma once

#include <span>

#include "engine/ui/rect_transform.h"

namespace kv {

class CanvasGroup;
class Graphic;
class LayoutGroup;
class Mask;
class Selectable;
class Text;

/// An active object of a canvas, with the components that the interface asks about every frame.
struct CanvasNode {
  static constexpr int kNone = -1;

  Object* object = nullptr;
  RectTransform* transform = nullptr;
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  Text* text = nullptr;
  Selectable* selectable = nullptr;
  /// It has an enabled handler of presses, or of drags.
  bool takesPresses = false;
  bool takesDrags = false;
  int parent = kNone;
  /// The index after its last descendant.
  int end = 0;
  int firstGraphic = 0;
  int graphicCount = 0;

  // What `Resolve` works out.
  UiFrame frame;
  float alpha = 1;
  bool interactable = true;
  bool blocksTouches = true;
};

/// The active objects of a canvas as a flat list in drawing order, so that a steady frame searches for no component.
class CanvasTree {
 public:
  /// Gathers the list again if the scene's structure changed.
  void Refresh(const Canvas& canvas);
  /// Lets fitted texts and layout groups act until they agree.
  void Arrange();
  /// Works out every node's frame and what it inherits from canvas groups.
  void Resolve();

  const std::vector<CanvasNode>& Nodes() const { return nodes_; }
  std::span<Graphic* const> GraphicsOf(const CanvasNode& node) const {
    return std::span(graphics_).subspan(node.firstGraphic, node.graphicCount);
  }
  /// The topmost node that stops a touch at a point of the screen. Needs `Resolve`.
  int NodeAt(Vec2 screenPoint) const;

 private:
  void Gather(Object& object, int parent);
  void Note(Component& component, CanvasNode& node);
  bool StopsTouches(const CanvasNode& node) const;

  const Canvas* canvas_ = nullptr;
  uint64_t version_ = 0;
  std::vector<CanvasNode> nodes_;
  std::vector<Graphic*> graphics_;
  /// The nodes with a layout group or a text.
  std::vector<int> arranging_;
};

}  // namespace kv
