#pragma once

#include "engine/ui/pointer.h"

namespace kv {

/// A control. Its state tints everything on and below its object.
class Selectable : public Component, public PressHandler {
 public:
  /// When false, no handler of the object gets a new touch.
  bool interactable = true;
  Color normalColor = kWhite;
  Color highlightedColor{1.15f, 1.15f, 1.15f, 1};
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{1, 1, 1, 0.4f};
  /// How large it is drawn while held.
  float pressedScale = 0.96f;

  void Describe(Fields& fields) override {
    KV_FIELDS(interactable, normalColor, highlightedColor, pressedColor, disabledColor, pressedScale);
    KV_OPERATIONS(SetInteractable);
  }
  void OnPointerDown(const PointerEvent& /*event*/) override { ++presses_; }
  void OnPointerUp(const PointerEvent& /*event*/) override { --presses_; }

  void SetInteractable(bool value) { interactable = value; }
  bool IsPressed() const { return presses_ > 0; }

 private:
  int presses_ = 0;
};

/// A control that acts when it is tapped.
class Button : public Selectable {
 public:
  Action<> onClick;

  void Describe(Fields& fields) override {
    Selectable::Describe(fields);
    KV_FIELDS(onClick);
    KV_OPERATIONS(Click);
  }
  void OnPointerClick(const PointerEvent& /*event*/) override { Click(); }

  /// Acts as a tap would, unless the button is hidden or not interactable.
  void Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Raise();
  }
};

}  // namespace kv
