#pragma once

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace kv {

/// A value that follows a finger along a track. Content gives its first value as "value".
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  /// Stretched over its parent from the start to the value.
  Ref<RectTransform> fillRect;
  /// Anchored at the value in its parent, which is then the track. Without a handle the own rect is.
  Ref<RectTransform> handleRect;
  Action<float> onValueChanged;

  Slider();
  void Describe(Fields& fields) override;
  void OnEnable() override { SetValueWithoutNotify(value_); }
  bool DragsAtOnce() const override { return true; }
  void OnDrag(const PointerEvent& event) override;

  float Value() const { return value_; }
  /// Held to the range. Raises `onValueChanged` when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// 0..1 of the range.
  float NormalizedValue() const { return InverseLerp(minValue, maxValue, value_); }
  /// Where a finger sets this value, in pixels from the bottom left.
  Vec2 ScreenPointOf(float value) const;

 private:
  int Axis() const { return direction >= Direction::BottomToTop ? 1 : 0; }
  /// Between a share of the range and a share of the axis, either way.
  float Oriented(float share) const;
  UiFrame Track() const;

  float value_ = 0;
};

}  // namespace kv
