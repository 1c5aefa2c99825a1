/*
 * Holds an on/off state, shows the matching graphic and switches off the group's previous toggle.
 * Both setters store the state first and leave the rest to Apply.
 */
#include "engine/ui/toggle.h"

#include <utility>

namespace kv {

void Toggle::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Add("isOn", isOn_);
  KV_FIELDS(onGraphic, offGraphic, group, onValueChanged, onSelected);
  KV_OPERATIONS(SetOn, SetOnWithoutNotify);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (!isOn_ || !group || group->allowSwitchOff) SetOn(!isOn_);
}

void Toggle::SetOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  Apply(true);
  onValueChanged.Raise(on);
  if (on) onSelected.Raise();
}

void Toggle::SetOnWithoutNotify(bool on) {
  isOn_ = on;
  Apply(false);
}

void Toggle::Apply(bool notify) {
  if (onGraphic) onGraphic->SetActive(isOn_);
  if (offGraphic) offGraphic->SetActive(!isOn_);
  if (!group || !isOn_) return;
  // The group points here before the previous toggle goes off. That nested Apply returns early,
  // because its toggle is off, and so leaves current_ alone.
  Toggle* previous = std::exchange(group->current_, this);
  if (!previous || previous == this) return;
  if (notify) {
    previous->SetOn(false);
  } else {
    previous->SetOnWithoutNotify(false);
  }
}

}  // namespace kv
