#pragma once

#include "engine/ui/button.h"

namespace kv {

class Toggle;

/// At most one of the toggles that name this group is on.
class ToggleGroup : public Component {
 public:
  /// Whether a tap may switch off the one that is on. Code always may.
  bool allowSwitchOff = false;

  void Describe(Fields& fields) override { KV_FIELDS(allowSwitchOff); }

 private:
  friend class Toggle;
  Ref<Toggle> current_;
};

/// A control that a tap switches on or off. Content gives its first state as "isOn".
class Toggle : public Selectable {
 public:
  /// Shown while on, and while off.
  Ref<Object> onGraphic;
  Ref<Object> offGraphic;
  Ref<ToggleGroup> group;
  Action<bool> onValueChanged;
  /// Raised after `onValueChanged` when the new state is on.
  Action<> onSelected;

  void Describe(Fields& fields) override;
  void OnEnable() override { Apply(false); }
  void OnPointerClick(const PointerEvent& event) override;

  bool IsOn() const { return isOn_; }
  /// Raises the events when the state changes; the group's other toggle goes off first.
  void SetOn(bool on);
  void SetOnWithoutNotify(bool on);

 private:
  void Apply(bool notify);

  bool isOn_ = false;
};

}  // namespace kv
