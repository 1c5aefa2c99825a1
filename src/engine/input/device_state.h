#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/control.h"
#include "engine/input/input.h"

namespace kv {

/// Turns the stream of device events into one picture per frame, in which no press is lost.
class DeviceState {
 public:
  /// A button over one frame. All three can be true of a short press.
  struct Button {
    bool held = false;
    bool pressed = false;
    bool released = false;

    void Set(bool down);
  };

  static constexpr int kMouseButtonCount = 3;
  static constexpr int kMaxPads = 8;

  /// False, and nothing is queued, for an unknown name or a value out of reason.
  bool Queue(const DeviceEvent& event);
  /// Lets go of every finger, key and mouse button in the next frame: their releases won't reach an unfocused window.
  void ReleaseAll() { releaseAll_ = true; }
  void BeginFrame();

  const Button& State(Control control) const { return buttons_[control.index]; }
  /// 0 to 1, past the dead zone; the strongest of all pads.
  float Value(Control control) const { return values_[control.index]; }
  std::optional<Control> FirstPressed(ControlDevice device) const;
  /// Hides this frame's presses, and keeps hiding what is held until it is let go.
  void SwallowPresses();

  std::vector<Touch> touches;
  std::array<Button, kMouseButtonCount> mouseButtons;
  Vec2 mousePosition{};
  Vec2 mouseDelta{};
  float mouseWheel = 0;
  std::vector<std::string> padNames;
  std::optional<Vec3> acceleration;
  /// A key has been pressed; Escape, a phone's back key too, doesn't count.
  bool keyboardUsed = false;

 private:
  static constexpr int kPadControlCount = Control::kCount - Control::kKeyCount;

  void AgeFrame();
  void LetGo();
  // Each returns false for an event that has to wait for the next frame.
  bool Apply(const TouchEvent& event);
  bool Apply(const KeyEvent& event);
  bool Apply(const MouseMoveEvent& event);
  bool Apply(const MouseButtonEvent& event);
  bool Apply(const MouseWheelEvent& event);
  bool Apply(const PadEvent& event);
  bool Apply(const PadConnectionEvent& event);
  bool Apply(const TiltEvent& event);

  bool ApplyFinger(int finger, TouchEvent::Phase phase, Vec2 position);
  void MoveMouse(Vec2 position);
  void SetPadControl(int pad, Control control, float value);
  void SetControl(Control control, float value);

  std::vector<DeviceEvent> queue_;
  std::array<Button, Control::kCount> buttons_;
  std::array<float, Control::kCount> values_{};
  std::bitset<Control::kCount> swallowed_;
  std::array<std::array<float, kPadControlCount>, kMaxPads> padValues_{};
  std::optional<int> pointerFinger_;
  bool releaseAll_ = false;
};

}  // namespace kv
