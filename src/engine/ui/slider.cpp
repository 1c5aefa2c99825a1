/*
 * Maps a pointer position to a value and a value to anchors along one axis, with Oriented flipping
 * the share for the two reversed directions. Dragging ends in SetValue, which leaves rounding,
 * clamping and moving the fill and handle to SetValueWithoutNotify.
 */
#include "engine/ui/slider.h"

namespace kv {

Slider::Slider() {
  pressedScale = 1;
  pressedColor = highlightedColor;
}

void Slider::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Add("value", value_);
  KV_FIELDS(minValue, maxValue, wholeNumbers, direction, fillRect, handleRect, onValueChanged);
  KV_OPERATIONS(SetValue, SetValueWithoutNotify);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (!interactable) return;
  const UiFrame track = Track();
  const int axis = Axis();
  const float share =
      InverseLerp(track.rect.Min()[axis], track.rect.Max()[axis], track.ScreenToLocal(event.position)[axis]);
  SetValue(Lerp(minValue, maxValue, Oriented(share)));
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compares the stored result, so a drag within one whole step, or a NaN, raises nothing.
  if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  if (std::isnan(value)) return;
  // Clamping comes last, so a fractional limit holds: with maxValue 2.5, an input of 2.6 rounds to
  // 3 and ends at 2.5.
  value_ = Clamp(wholeNumbers ? std::round(value) : value, minValue, maxValue);
  const int axis = Axis();
  const float at = Oriented(NormalizedValue());
  if (fillRect) {
    // From right to left the start is 1, so a share of 0.3 fills 0.7..1.
    fillRect->anchorMin[axis] = std::min(Oriented(0), at);
    fillRect->anchorMax[axis] = std::max(Oriented(0), at);
  }
  if (handleRect) handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = at;
}

Vec2 Slider::ScreenPointOf(float value) const {
  const UiFrame track = Track();
  Vec2 share(0.5f);
  share[Axis()] = Oriented(InverseLerp(minValue, maxValue, value));
  return track.LocalToScreen(track.rect.Min() + track.rect.Size() * share);
}

float Slider::Oriented(float share) const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom ? 1 - share : share;
}

UiFrame Slider::Track() const { return UiFrame::Of(handleRect ? handleRect->Owner()->Parent() : Owner()); }

}  // namespace kv
