#pragma once

#include <string>
#include <variant>

#include "engine/core/math.h"

namespace kv {

// What devices report, whether real or scripted. Positions here are pixels from the TOP left, as window systems
// give them; `Input` turns them round.

struct TouchEvent {
  enum class Phase { Down, Move, Up };
  int finger = 0;  ///< 0 or more
  Phase phase = Phase::Down;
  Vec2 position{};
};

struct KeyEvent {
  std::string name;  ///< SDL's scancode name, in any case: "W", "Escape", "Left Shift", "Up"
  bool down = false;
};

struct MouseMoveEvent {
  Vec2 position{};
};

struct MouseButtonEvent {
  int button = 0;  ///< 0 left, 1 right, 2 middle
  bool down = false;
};

struct MouseWheelEvent {
  float notches = 0;  ///< positive away from the player
};

/// A pad that sends a control without having been connected is connected by it.
struct PadEvent {
  /// A stick or trigger moved less than this reads as at rest.
  static constexpr float kDeadZone = 0.12f;

  std::string control;  ///< SDL's name: "a", "start", "dpup", "leftx", "righttrigger"
  float value = 0;      ///< buttons 0 or 1, triggers 0 to 1, sticks -1 to 1 with down and right positive
  int pad = 0;
};

struct PadConnectionEvent {
  int pad = 0;
  bool connected = true;
  std::string name = "Game pad";
};

/// The first one also tells that there is an accelerometer.
struct TiltEvent {
  Vec3 gravity{0, 0, -1};  ///< see `Input::Acceleration`
};

using DeviceEvent = std::variant<TouchEvent, KeyEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, PadEvent,
                                 PadConnectionEvent, TiltEvent>;

}  // namespace kv
