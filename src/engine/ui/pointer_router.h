#pragma once

#include <span>

#include "engine/ui/pointer.h"

namespace kv {

class Canvas;
struct CanvasNode;
struct Touch;

/// What lies under a point of the screen, and who would be told of a touch there.
struct UiHit {
  /// Null when nothing stops the touch.
  const Canvas* canvas = nullptr;
  int node = 0;
  Object* object = nullptr;
  /// Null where there is no handler, or where it is not interactable.
  Object* pressTarget = nullptr;
  Object* dragTarget = nullptr;

  /// `canvases` are in drawing order, and resolved.
  static UiHit At(Vec2 point, std::span<Canvas* const> canvases);
};

/// Follows each finger from the object it came down on and calls that object's handlers.
class PointerRouter {
 public:
  /// `hit` matters only when the touch begins or ends.
  void Route(const Touch& touch, const UiHit& hit);
  void Scroll(Vec2 point, float notches, const UiHit& hit) const;

 private:
  struct Pointer {
    PointerEvent event;
    Ref<Object> pressed;
    Ref<Object> dragged;
    bool dragging = false;
    /// Exactly these get the up, whatever has become of their switches.
    std::array<Ref<Component>, 4> pressHandlers;
  };

  void Begin(Pointer& pointer, const UiHit& hit);
  void Move(Pointer& pointer);
  void Release(Pointer& pointer);

  std::vector<Pointer> pointers_;
};

}  // namespace kv
