/*
 * Turns SDL events into the engine's own device events, and drops those that have no counterpart
 * or belong to an unknown finger or pad. Fingers and pads get small slot numbers in place of SDL's
 * ids: a slot is taken on landing or connecting and freed on lifting or disconnecting. Positions
 * leave here in pixels from the top left, and `DeviceState` does the rest.
 */
#include "engine/input/sdl_devices.h"

#include <SDL.h>

#include <algorithm>
#include <span>

#include "engine/core/log.h"
#include "engine/platform/screen.h"

namespace kv {
namespace {

using Slot = std::optional<std::int64_t>;

// Searching for `std::nullopt` finds the lowest free slot; searching for an id finds its owner.
std::optional<int> FindSlot(std::span<const Slot> slots, Slot wanted) {
  const auto found = std::ranges::find(slots, wanted);
  return found == slots.end() ? std::nullopt : std::optional(static_cast<int>(found - slots.begin()));
}

// Mouse positions come in the window system's points, which a dense display makes larger than pixels.
Vec2 ToPixels(Uint32 windowId, int x, int y) {
  int width = Screen::Width();
  int height = Screen::Height();
  // If the window is gone, the screen size stays in place and the scale is 1. With a window 800
  // points wide on a 1600 pixel screen, x = 100 becomes 200.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
  return Vec2(x, y) * Screen::Size() / Vec2(width, height);
}

// The sensor measures the push against gravity, along the axes of the device held upright.
Vec3 GravityOnScreen(const float* push) {
  // Lying face up, the sensor reads about 9.8 along z, which becomes (0, 0, -1): gravity in g,
  // pointing into the screen.
  const Vec3 gravity = -Vec3(push[0], push[1], push[2]) / SDL_STANDARD_GRAVITY;
  switch (SDL_GetDisplayOrientation(0)) {
    // Turns device axes into screen axes. Gravity of (-1, 0, 0) along the device becomes (0, -1,
    // 0), straight down the screen.
    case SDL_ORIENTATION_LANDSCAPE: return {-gravity.y, gravity.x, gravity.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {gravity.y, -gravity.x, gravity.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-gravity.x, -gravity.y, gravity.z};
    default: return gravity;
  }
}

std::optional<DeviceEvent> TranslateMouseButton(const SDL_MouseButtonEvent& event) {
  const bool down = event.state == SDL_PRESSED;
  // SDL numbers the middle button before the right one, while the engine has right as 1 and middle
  // as 2, so the number can't be passed through.
  switch (event.button) {
    case SDL_BUTTON_LEFT: return MouseButtonEvent{0, down};
    case SDL_BUTTON_RIGHT: return MouseButtonEvent{1, down};
    case SDL_BUTTON_MIDDLE: return MouseButtonEvent{2, down};
    default: return std::nullopt;
  }
}

std::optional<DeviceEvent> TranslateKey(const SDL_KeyboardEvent& event) {
  // A repeat that came after `DeviceState` had let go of the key, as on losing focus, would count
  // as a new press.
  if (event.repeat) return std::nullopt;
  const SDL_Scancode code = event.keysym.scancode == SDL_SCANCODE_AC_BACK ? SDL_SCANCODE_ESCAPE : event.keysym.scancode;
  return KeyEvent{SDL_GetScancodeName(code), event.state == SDL_PRESSED};
}

}  // namespace

SdlDevices::SdlDevices() {
  // Touch and mouse are joined in DeviceState; SDL's own imitations would make every press count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The accelerometer is read as a sensor below, so it shouldn't turn up as a joystick as well.
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) LogInfo("Running without game pads: {}", SDL_GetError());
  // Missing sensors, like missing pads, aren't fatal: keys, mouse and touch need neither
  // subsystem.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int sensor = 0; sensor < SDL_NumSensors(); ++sensor) {
    // Stops at the first accelerometer that opens, so two of them can't send competing readings.
    if (SDL_SensorGetDeviceType(sensor) == SDL_SENSOR_ACCEL && SDL_SensorOpen(sensor)) break;
  }
}

SdlDevices::~SdlDevices() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR); }

std::optional<DeviceEvent> SdlDevices::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event.key);
    case SDL_MOUSEMOTION: return MouseMoveEvent{ToPixels(event.motion.windowID, event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateMouseButton(event.button);
    case SDL_MOUSEWHEEL: return MouseWheelEvent{event.wheel.preciseY};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return TranslateFinger(event);
    // `which` is a device index in this event but an instance id in the other pad events, so
    // `ConnectPad` has to look the id up.
    case SDL_CONTROLLERDEVICEADDED: return ConnectPad(event.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED: return DisconnectPad(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return PadControl(
          event.cbutton.which,
          SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)),
          event.cbutton.state == SDL_PRESSED ? 1.0f : 0.0f);
    case SDL_CONTROLLERAXISMOTION:
      // The lowest reading, -32768, comes out slightly below -1; `PastDeadZone` clamps it later.
      return PadControl(event.caxis.which,
                        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis)),
                        static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX);
    case SDL_SENSORUPDATE: return TiltEvent{GravityOnScreen(event.sensor.data)};
    default: return std::nullopt;
  }
}

std::optional<DeviceEvent> SdlDevices::TranslateFinger(const SDL_Event& event) {
  // A laptop's touchpad reports fingers too, but they are not on the screen.
  if (SDL_GetTouchDeviceType(event.tfinger.touchId) > SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;
  const bool down = event.type == SDL_FINGERDOWN;
  const bool up = event.type == SDL_FINGERUP;
  std::optional<int> slot = FindSlot(fingers_, event.tfinger.fingerId);
  // Only a landing may take a free slot. A finger that found none is ignored for its later moves
  // and lift too.
  if (!slot && down) slot = FindSlot(fingers_, std::nullopt);
  if (!slot) return std::nullopt;
  // Lifting frees the slot at once, so a new finger may get the same number within the frame.
  // `DeviceState` holds that landing back until the lifted touch has been shown.
  fingers_[*slot] = up ? Slot() : Slot(event.tfinger.fingerId);
  using enum TouchEvent::Phase;
  // SDL gives finger positions as fractions of the window, so 0.5 across 1080 pixels is 540.
  return TouchEvent{*slot, down ? Down : (up ? Up : Move), Vec2(event.tfinger.x, event.tfinger.y) * Screen::Size()};
}

std::optional<DeviceEvent> SdlDevices::ConnectPad(int deviceIndex) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  const std::optional<int> slot = FindSlot(pads_, std::nullopt);
  // Checked before opening, so a pad that is already listed or finds no slot isn't opened without
  // a slot through which to close it.
  if (!slot || FindSlot(pads_, instance)) return std::nullopt;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return std::nullopt;
  pads_[*slot] = instance;
  PadConnectionEvent connection{.pad = *slot};
  // A null or empty name leaves the default, because `DeviceState` takes an empty name for a
  // disconnected pad.
  if (const char* name = SDL_GameControllerName(pad); name && *name) connection.name = name;
  return connection;
}

std::optional<DeviceEvent> SdlDevices::DisconnectPad(int instance) {
  const std::optional<int> slot = FindSlot(pads_, instance);
  if (!slot) return std::nullopt;
  // Slots keep the instance id rather than the handle, so the handle is looked up here to be
  // closed.
  SDL_GameControllerClose(SDL_GameControllerFromInstanceID(instance));
  pads_[*slot].reset();
  return PadConnectionEvent{.pad = *slot, .connected = false};
}

std::optional<DeviceEvent> SdlDevices::PadControl(int instance, const char* name, float value) const {
  const std::optional<int> slot = FindSlot(pads_, instance);
  // The name is null for a button or axis that SDL has no string for, and such an event is
  // dropped.
  if (!slot || !name) return std::nullopt;
  return PadEvent{name, value, *slot};
}

}  // namespace kv
