/*
 * Translates a control between its single index, the name SDL gives it and the words a player
 * reads. `Parse` and `Name` go opposite ways between names and indices, and `Title` falls back on
 * `Name` where it has no friendlier wording. The arithmetic rests on the index order: keys, pad
 * buttons, axis directions.
 */
#include "engine/input/control.h"

#include <SDL.h>

#include <array>

namespace kv {
namespace {

// A key's index is its SDL scancode unchanged, so these counts must agree. Pad buttons may have
// spare places, but axes must match because the title table holds two entries for each.
static_assert(Control::kKeyCount == SDL_NUM_SCANCODES);
static_assert(Control::kPadButtonCount >= SDL_CONTROLLER_BUTTON_MAX);
static_assert(Control::kPadAxisCount == SDL_CONTROLLER_AXIS_MAX);

constexpr int kFirstAxis = Control::kKeyCount + Control::kPadButtonCount;

constexpr std::array kButtonTitles = {"A",
                                      "B",
                                      "X",
                                      "Y",
                                      "Back",
                                      "Guide",
                                      "Start",
                                      "Left stick press",
                                      "Right stick press",
                                      "Left bumper",
                                      "Right bumper",
                                      "D-pad up",
                                      "D-pad down",
                                      "D-pad left",
                                      "D-pad right"};

// Even places are the positive direction of an axis, odd ones the negative: index 547 is place 547
// - 544 = 3, "Left stick up".
constexpr std::array<const char*, 2 * Control::kPadAxisCount> kAxisTitles = {
    "Left stick right", "Left stick left", "Left stick down", "Left stick up", "Right stick right", "Right stick left",
    "Right stick down", "Right stick up",  "Left trigger",    "Left trigger",  "Right trigger",     "Right trigger"};

}  // namespace

std::optional<Control> Control::Parse(ControlDevice device, std::string_view name) {
  std::string text(name);
  if (device == ControlDevice::Keyboard) {
    const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? std::nullopt : std::optional(Control{code});
  }
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
  if (button != SDL_CONTROLLER_BUTTON_INVALID) return PadButton(button);

  // Button names were tried first, so this should be an axis: "leftx-" loses its sign, becomes
  // axis 0 negative and gets index 545.
  const bool negative = text.ends_with('-');
  if (negative || text.ends_with('+')) text.pop_back();
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(text.c_str());
  return axis == SDL_CONTROLLER_AXIS_INVALID ? std::nullopt : std::optional(PadAxis(axis, negative));
}

std::string Control::Name() const {
  if (Device() == ControlDevice::Keyboard) return SDL_GetScancodeName(static_cast<SDL_Scancode>(index));
  if (!IsAnalog()) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(index - kKeyCount));
    return name ? name : "";
  }
  // Undoes `PadAxis`: index 547 gives direction 3, hence axis 1 and an odd remainder, which makes
  // "lefty-".
  const int direction = index - kFirstAxis;
  const std::string axis = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(direction / 2));
  return axis + (direction % 2 == 0 ? '+' : '-');
}

std::string Control::Title() const {
  if (IsAnalog()) return kAxisTitles[index - kFirstAxis];
  // Negative for a key, which then goes to `Name`, as does a pad button beyond the table.
  const int button = index - kKeyCount;
  return button >= 0 && button < std::ssize(kButtonTitles) ? kButtonTitles[button] : Name();
}

}  // namespace kv
