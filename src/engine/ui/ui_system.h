#pragma once

#include "engine/core/math.h"
#include "engine/scene/engine.h"

namespace kv {

class Object;

/// A visible text or control, as a test or a script sees it.
struct Widget {
  Ref<Object> object;
  std::string path;
  /// "text", "button", "toggle", "slider", "list" or "control".
  std::string kind;
  /// Without tags; for a control, that of its first visible label.
  std::string text;
  /// Pixels from the TOP left: a control's rect or the box around a text's lines, less what masks cut off.
  Rect rect;
  /// A control that a touch at the middle of `rect` would reach now.
  bool interactable = false;
  /// Something that stops touches lies over the middle of `rect`.
  bool covered = false;
  /// It lies inside a mask, such as that of a list.
  bool masked = false;
  /// A text that is larger than its own rect.
  bool overflows = false;
  /// A slider's value; 1 for a toggle that is on.
  float value = 0;
};

/// Lays out, touches and draws the canvases. Add it after the input and the renderer; it also works without
/// either.
class UiSystem : public System {
 public:
  UiSystem();
  ~UiSystem() override;

  void BeforeUpdate() override;
  void AfterLateUpdate() override;
  void Draw() override;

 private:
  friend class Ui;
  struct State;
  std::unique_ptr<State> state_;
};

/// Questions to the interface. Points are pixels from the bottom left. Without a `UiSystem` nothing is anywhere.
class Ui {
 public:
  /// The topmost object that stops a touch at this point, or null.
  static Object* ObjectAt(Vec2 point);
  static bool IsOver(Vec2 point) { return ObjectAt(point) != nullptr; }
  /// Whether any finger, or without one the mouse, is over the interface.
  static bool IsPointerOver();
  /// In drawing order.
  static std::vector<Widget> Widgets();
};

}  // namespace kv
