#pragma once

#include "engine/scene/action.h"
#include "engine/scene/component.h"

namespace kv {

/// What a finger or the mouse did. Positions are pixels from the bottom left.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position;
  /// Since the last event of this pointer.
  Vec2 delta;
  Vec2 pressPosition;
  /// Notches of the mouse wheel, positive away from the player.
  float scroll = 0;
};

// A component with one of these interfaces makes its object's rect touchable. A touch goes to the nearest object, from
// the one that was hit upwards, that has the interface, and there to every enabled component that has it.

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  /// Follows every down, even when the object was hidden meanwhile or a list took the touch over.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  /// After the up, when the pointer is still over the object.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}

 protected:
  ~PressHandler() = default;
};

class DragHandler {
 public:
  /// False waits for the pointer to travel a little, so that what lies inside can still be tapped.
  virtual bool DragsAtOnce() const { return false; }
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

 protected:
  ~DragHandler() = default;
};

class ScrollHandler {
 public:
  virtual void OnScroll(const PointerEvent& event) = 0;

 protected:
  ~ScrollHandler() = default;
};

/// Lets content bind calls to a press, as for a button that acts while it is held.
class PointerTrigger : public Component, public PressHandler {
 public:
  Action<> onDown;
  Action<> onUp;
  Action<> onClick;

  void Describe(Fields& fields) override { KV_FIELDS(onDown, onUp, onClick); }
  void OnPointerDown(const PointerEvent& /*event*/) override { onDown.Raise(); }
  void OnPointerUp(const PointerEvent& /*event*/) override { onUp.Raise(); }
  void OnPointerClick(const PointerEvent& /*event*/) override { onClick.Raise(); }
};

/// Lets content bind calls to a drag and to the wheel. `onDrag` gives the movement in pixels.
class DragTrigger : public Component, public DragHandler, public ScrollHandler {
 public:
  Action<> onBeginDrag;
  Action<Vec2> onDrag;
  Action<> onEndDrag;
  Action<float> onScroll;

  void Describe(Fields& fields) override { KV_FIELDS(onBeginDrag, onDrag, onEndDrag, onScroll); }
  void OnBeginDrag(const PointerEvent& /*event*/) override { onBeginDrag.Raise(); }
  void OnDrag(const PointerEvent& event) override { onDrag.Raise(event.delta); }
  void OnEndDrag(const PointerEvent& /*event*/) override { onEndDrag.Raise(); }
  void OnScroll(const PointerEvent& event) override { onScroll.Raise(event.scroll); }
};

}  // namespace kv
