#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/device_event.h"

namespace kv {

class ActionMap;
class DeviceState;

/// A key by its place on the keyboard (its USB usage number). `Escape` is also a phone's back key.
// clang-format off
enum class Key {
  None = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Return, Escape, Backspace, Tab, Space,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home = 74, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
  LeftControl = 224, LeftShift, LeftAlt,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame. Each is seen as `Began` in one frame and as `Ended` or `Canceled` in a later one,
/// however short the tap was.
struct Touch {
  static constexpr int kMouseFinger = -1;

  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{};  ///< pixels from the BOTTOM left
  Vec2 delta{};     ///< pixels since the last frame

  bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
  bool IsMouse() const { return fingerId == kMouseFinger; }
};

/// The state of the player's devices in this frame. Positions are pixels from the BOTTOM left, y up.
/// Without an `InputSystem` every device reads as at rest.
class Input {
 public:
  /// The one way in for device events; they take effect at the start of the next frame. False for an unknown name.
  static bool Feed(const DeviceEvent& event);

  /// Fingers in the order in which they came down. The left mouse button is one of them.
  static std::span<const Touch> Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }

  /// Also true of a press that began and ended within this frame.
  static bool KeyHeld(Key key);
  static bool KeyPressed(Key key);
  static bool KeyReleased(Key key);

  /// The first finger moves the mouse and holds its button 0, so one-pointer code works on a touch screen too.
  static Vec2 MousePosition();
  static Vec2 MouseDelta();
  static bool MouseHeld(int button = 0);
  static bool MousePressed(int button = 0);
  static bool MouseReleased(int button = 0);
  static float MouseWheel();  ///< notches in this frame, positive away from the player

  /// One name per pad seen in this run; a disconnected pad's is empty until another takes its place.
  static std::span<const std::string> PadNames();

  static bool HasAccelerometer();
  /// A keyboard tells that it is there when its first key other than Escape is pressed, as a pad does when it is
  /// connected and an accelerometer with its first reading.
  static bool HasKeyboard();
  /// Gravity in g along the screen's axes (x right, y up, z towards the player). A device lying face up, or one
  /// without an accelerometer, reads (0, 0, -1).
  static Vec3 Acceleration();

  // The named actions of player 0 (content/templates/input/actions.json). An unknown action reads as at rest.

  /// -1 to 1. A key moves it along a ramp. A lever ("THROTTLE") stays where it was left; other axes return to 0.
  static float Axis(std::string_view action);
  /// How far the player pushed a lever in this frame, whatever its limits: add it to the slider that shows the lever.
  static float LeverMotion(std::string_view action);
  static bool ButtonHeld(std::string_view action);
  static bool ButtonPressed(std::string_view action);

  /// Hides the keys and buttons of this frame from whoever asks later, and those that are held until they are let go.
  static void SwallowPresses();

  /// The actions and their bindings, for listing and rebinding.
  static ActionMap& Actions();

 private:
  static const DeviceState& Devices();
};

}  // namespace kv
