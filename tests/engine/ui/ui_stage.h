#pragma once

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "support/test_support.h"

namespace kv {

/// An engine with input and interface but nothing to draw with, on a 1280x720 screen.
class UiStage : public testing::Test {
 protected:
  using Phase = TouchEvent::Phase;

  UiStage() {
    Screen::Resize(1280, 720);
    engine.Add<InputSystem>();
    engine.Add<UiSystem>();
  }

  /// A canvas with these children, written as the items of a JSON list.
  void Show(const std::string& children) {
    canvas = Build(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [)" + children + "]}");
    Frame();
  }
  template <class T>
  T& The(std::string_view name) {
    const Ref<Object> object = canvas->FindDescendant(name);
    return *Ref<T>(object->Get<T>());
  }
  /// In pixels from the bottom left.
  Rect BoundsOf(std::string_view name) {
    const UiFrame frame = UiFrame::Of(canvas->FindDescendant(name));
    const Rect bounds = frame.ScreenBounds(frame.rect);
    return {std::round(bounds.x), std::round(bounds.y), std::round(bounds.width), std::round(bounds.height)};
  }

  void Frame() { engine.Frame(1.0 / 60); }
  /// `point` is from the bottom left too.
  void Finger(Phase phase, Vec2 point, int finger = 0) {
    Input::Feed(TouchEvent{finger, phase, {point.x, Screen::Size().y - point.y}});
    Frame();
  }
  void Tap(Vec2 point) {
    Finger(Phase::Down, point);
    Finger(Phase::Up, point);
  }

  Engine engine{{.dataFolder = BakedData()}};
  Ref<Object> canvas;
};

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.x << ", " << rect.y << ", " << rect.width << " by " << rect.height;
}

}  // namespace kv
