/*
 * Answers questions about the player's input from the frame state in `DeviceState` and, for named
 * actions, from `ActionMap`. Nothing is computed or stored here beyond a resting action for
 * unknown names, so answers change when that state is updated, not when they are asked for.
 */
#include "engine/input/input.h"

#include "engine/input/action_map.h"
#include "engine/input/device_state.h"

namespace kv {
namespace {

// `Key` values serve directly as control indices: `Key::A` is 4, and so is its control.
Control ControlOf(Key key) { return {static_cast<int>(key)}; }

const InputAction& ActionNamed(std::string_view name) {
  // A default `InputAction` has value 0 and nothing held, so a misspelt action is silent rather
  // than an error.
  static const InputAction atRest;
  const InputAction* action = Input::Actions().Find(name);
  return action ? *action : atRest;
}

}  // namespace

std::span<const Touch> Input::Touches() { return Devices().touches; }

bool Input::KeyHeld(Key key) {
  const DeviceState::Button& button = Devices().State(ControlOf(key));
  // A tap that began and ended within the frame has `held` false already, so `pressed` is needed
  // to show it.
  return button.held || button.pressed;
}
bool Input::KeyPressed(Key key) { return Devices().State(ControlOf(key)).pressed; }
bool Input::KeyReleased(Key key) { return Devices().State(ControlOf(key)).released; }

Vec2 Input::MousePosition() { return Devices().mousePosition; }
Vec2 Input::MouseDelta() { return Devices().mouseDelta; }
// `at` throws `std::out_of_range` for a button outside 0 to 2.
bool Input::MouseHeld(int button) { return Devices().mouseButtons.at(button).held; }
bool Input::MousePressed(int button) { return Devices().mouseButtons.at(button).pressed; }
bool Input::MouseReleased(int button) { return Devices().mouseButtons.at(button).released; }
float Input::MouseWheel() { return Devices().mouseWheel; }

std::span<const std::string> Input::PadNames() { return Devices().padNames; }

bool Input::HasAccelerometer() { return Devices().acceleration.has_value(); }
bool Input::HasKeyboard() { return Devices().keyboardUsed; }
Vec3 Input::Acceleration() { return Devices().acceleration.value_or(TiltEvent().gravity); }

float Input::Axis(std::string_view action) { return ActionNamed(action).value; }
float Input::LeverMotion(std::string_view action) { return ActionNamed(action).leverMotion; }
bool Input::ButtonHeld(std::string_view action) { return ActionNamed(action).held; }
bool Input::ButtonPressed(std::string_view action) { return ActionNamed(action).pressed; }

}  // namespace kv
