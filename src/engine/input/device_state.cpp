/*
 * Collects device events in a queue and plays them into the frame's state in order, stopping at
 * the first one that would blur a press or a touch already shown in this frame. That event and
 * those behind it wait for the next `BeginFrame`. Fingers and the left mouse button share one path
 * through `ApplyFinger`, while keys and pad controls meet in `SetControl`. `Queue` checks names
 * and ranges on entry, and the `Apply` methods rely on that when they index arrays and dereference
 * parsed names.
 */
#include "engine/input/device_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/screen.h"

namespace kv {
namespace {

constexpr float kDeadZone = PadEvent::kDeadZone;
// Two thresholds, so that a stick resting near one doesn't chatter.
constexpr float kPressThreshold = 0.6f;
// Between the two thresholds a control keeps its state: rising to 0.5 doesn't press it, 0.65 does,
// falling back to 0.5 still holds it, and 0.4 lets go.
constexpr float kReleaseThreshold = 0.4f;

Vec2 FromBottomLeft(Vec2 position) { return {position.x, static_cast<float>(Screen::Height()) - position.y}; }

bool IsPad(int pad) { return pad >= 0 && pad < DeviceState::kMaxPads; }

bool IsValid(const TouchEvent& event) {
  // One test covers both coordinates, since a NaN or an infinity in either makes the sum
  // non-finite.
  return event.finger >= 0 && std::isfinite(event.position.x + event.position.y);
}
bool IsValid(const KeyEvent& event) { return Control::Parse(ControlDevice::Keyboard, event.name).has_value(); }
bool IsValid(const MouseMoveEvent& event) { return std::isfinite(event.position.x + event.position.y); }
bool IsValid(const MouseButtonEvent& event) {
  return event.button >= 0 && event.button < DeviceState::kMouseButtonCount;
}
bool IsValid(const MouseWheelEvent& event) { return std::isfinite(event.notches); }
bool IsValid(const PadEvent& event) {
  return IsPad(event.pad) && std::isfinite(event.value) && Control::Parse(ControlDevice::Pad, event.control);
}
bool IsValid(const PadConnectionEvent& event) { return IsPad(event.pad); }
bool IsValid(const TiltEvent& event) { return std::isfinite(event.gravity.x + event.gravity.y + event.gravity.z); }

// Rescales what lies past the dead zone so that values start from 0 without a jump: 0.12 gives 0,
// 0.56 gives 0.5 and 1 gives 1. Negative input gives 0.
float PastDeadZone(float value) { return std::clamp((value - kDeadZone) / (1 - kDeadZone), 0.0f, 1.0f); }

}  // namespace

void DeviceState::Button::Set(bool down) {
  // Both edges compare with the old `held`, so it must change last. They add up over the frame:
  // down then up leaves `pressed` and `released` set and `held` clear.
  pressed |= down && !held;
  released |= !down && held;
  held = down;
}

bool DeviceState::Queue(const DeviceEvent& event) {
  if (!std::visit([](const auto& kind) { return IsValid(kind); }, event)) return false;
  queue_.push_back(event);
  return true;
}

void DeviceState::BeginFrame() {
  // Ageing has to come first. It clears the last frame's edges, so the releases that `LetGo` makes
  // next stay visible during this frame.
  AgeFrame();
  if (std::exchange(releaseAll_, false)) LetGo();
  // For down, up, down of one key in a single batch, this frame takes the first two and the second
  // down stays queued.
  auto next = queue_.begin();
  while (next != queue_.end() && std::visit([this](const auto& kind) { return Apply(kind); }, *next)) ++next;
  queue_.erase(queue_.begin(), next);
}

std::optional<Control> DeviceState::FirstPressed(ControlDevice device) const {
  for (Control control; control.index < Control::kCount; ++control.index) {
    // The lowest index wins when several were pressed in one frame, not the earliest press.
    if (control.Device() == device && State(control).pressed) return control;
  }
  return std::nullopt;
}

void DeviceState::SwallowPresses() {
  for (int index = 0; index < Control::kCount; ++index) {
    // What is held has to be noted before the state is wiped. `SetControl` then ignores the
    // control until its value falls to the release threshold.
    if (buttons_[index].held) swallowed_.set(index);
    buttons_[index] = {};
    values_[index] = 0;
  }
}

void DeviceState::AgeFrame() {
  std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
  for (Touch& touch : touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
  }
  for (Button& button : buttons_) button = {.held = button.held};
  for (Button& button : mouseButtons) button = {.held = button.held};
  mouseDelta = {};
  mouseWheel = 0;
}

void DeviceState::LetGo() {
  // Queued presses are dropped too, or they would be applied right after this and hold again what
  // was just let go. Pad events stay in the queue.
  std::erase_if(queue_, [](const DeviceEvent& event) {
    return std::holds_alternative<TouchEvent>(event) || std::holds_alternative<KeyEvent>(event) ||
           std::holds_alternative<MouseButtonEvent>(event);
  });
  for (Touch& touch : touches) touch.phase = TouchPhase::Canceled;
  for (Button& button : mouseButtons) button.Set(false);
  for (int key = 0; key < Control::kKeyCount; ++key) SetControl({key}, 0);
  pointerFinger_.reset();
}

bool DeviceState::Apply(const TouchEvent& event) {
  return ApplyFinger(event.finger, event.phase, FromBottomLeft(event.position));
}

bool DeviceState::Apply(const KeyEvent& event) {
  const Control key = *Control::Parse(ControlDevice::Keyboard, event.name);
  // The key already went down and up in this frame, so another press would merge with the first.
  // It waits instead.
  if (event.down && State(key).pressed && !State(key).held) return false;
  SetControl(key, event.down ? 1 : 0);
  keyboardUsed |= event.down && key != *Control::Parse(ControlDevice::Keyboard, "Escape");
  return true;
}

bool DeviceState::Apply(const MouseMoveEvent& event) {
  const Vec2 position = FromBottomLeft(event.position);
  // With the left button up there is no such touch and this changes nothing. In a drag by the
  // pointer, `ApplyFinger` has already moved the mouse, so the `MoveMouse` below adds a zero
  // delta.
  if (!ApplyFinger(Touch::kMouseFinger, TouchEvent::Phase::Move, position)) return false;
  MoveMouse(position);
  return true;
}

bool DeviceState::Apply(const MouseButtonEvent& event) {
  if (event.button == 0) {
    return ApplyFinger(Touch::kMouseFinger, event.down ? TouchEvent::Phase::Down : TouchEvent::Phase::Up,
                       mousePosition);
  }
  mouseButtons[event.button].Set(event.down);
  return true;
}

bool DeviceState::Apply(const MouseWheelEvent& event) {
  mouseWheel += event.notches;
  return true;
}

bool DeviceState::Apply(const PadEvent& event) {
  // An empty name marks a pad as disconnected, so its first control connects it under the default
  // name.
  if (event.pad >= std::ssize(padNames) || padNames[event.pad].empty()) Apply(PadConnectionEvent{.pad = event.pad});
  const Control control = *Control::Parse(ControlDevice::Pad, event.control);
  SetPadControl(event.pad, control, PastDeadZone(event.value));
  // One reading sets both directions: -0.56 on "leftx" puts "leftx+" at 0 and "leftx-" at 0.5.
  // Crossing the centre thus releases the old side.
  if (control.IsAnalog()) SetPadControl(event.pad, control.Opposite(), PastDeadZone(-event.value));
  return true;
}

bool DeviceState::Apply(const PadConnectionEvent& event) {
  if (event.pad >= std::ssize(padNames)) padNames.resize(event.pad + 1);
  padNames[event.pad] = event.connected ? event.name : "";
  // Runs on disconnection too, so a pad pulled out with a button down doesn't hold it for good.
  for (int index = Control::kKeyCount; index < Control::kCount; ++index) SetPadControl(event.pad, {index}, 0);
  return true;
}

bool DeviceState::Apply(const TiltEvent& event) {
  acceleration = event.gravity;
  return true;
}

bool DeviceState::ApplyFinger(int finger, TouchEvent::Phase phase, Vec2 position) {
  const auto touch = std::ranges::find(touches, finger, &Touch::fingerId);
  if (touch == touches.end()) {
    if (phase != TouchEvent::Phase::Down) return true;
    // This finger would become the pointer, but button 0 was released in this frame. Waiting keeps
    // the new press apart from that release.
    if (!pointerFinger_ && mouseButtons[0].released) return false;
    touches.push_back({.fingerId = finger, .position = position});
    if (!pointerFinger_) {
      pointerFinger_ = finger;
      // Set directly rather than through `MoveMouse`, so a finger landing far from the last
      // position doesn't read as a mouse movement.
      mousePosition = position;
      mouseButtons[0].Set(true);
    }
    return true;
  }
  // A finger's first and last frames show exactly where it landed and where it left.
  if (touch->phase == TouchPhase::Began || touch->IsLifted()) return false;

  touch->delta += position - touch->position;
  if (position != touch->position) touch->phase = TouchPhase::Moved;
  touch->position = position;
  if (phase == TouchEvent::Phase::Up) touch->phase = TouchPhase::Ended;
  // Other fingers leave the mouse alone. When the pointer lifts, those already down don't take its
  // place; the next one to land does.
  if (pointerFinger_ == finger) {
    MoveMouse(position);
    if (touch->IsLifted()) {
      mouseButtons[0].Set(false);
      pointerFinger_.reset();
    }
  }
  return true;
}

void DeviceState::MoveMouse(Vec2 position) {
  mouseDelta += position - mousePosition;
  mousePosition = position;
}

void DeviceState::SetPadControl(int pad, Control control, float value) {
  const int slot = control.index - Control::kKeyCount;
  padValues_[pad][slot] = value;
  float strongest = 0;
  // Taking the maximum means that an idle pad can't release what another holds: with pads at 1 and
  // 0 the control reads 1.
  for (const auto& values : padValues_) strongest = std::max(strongest, values[slot]);
  SetControl(control, strongest);
}

void DeviceState::SetControl(Control control, float value) {
  // The mark must be lifted before it is tested, so that the event that lets go of the control
  // also brings it back into use. It was cleared to unheld, so no `released` shows.
  if (value <= kReleaseThreshold) swallowed_.reset(control.index);
  if (swallowed_.test(control.index)) return;
  Button& button = buttons_[control.index];
  button.Set(value > (button.held ? kReleaseThreshold : kPressThreshold));
  values_[control.index] = value;
}

}  // namespace kv
