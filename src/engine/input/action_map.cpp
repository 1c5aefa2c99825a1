/*
 * Keeps the controls bound to named actions and turns the state of the devices into a value for
 * each action in every frame. `Load` starts from the definitions and lets stored preferences
 * replace their controls; `Rebind` and `RestoreDefaults` change the controls and store them again.
 * `Listen` only notes what to bind: a later `Update` captures the control, before it reads the
 * actions.
 */
#include "engine/input/action_map.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/text.h"
#include "engine/input/device_state.h"
#include "engine/platform/preferences.h"

namespace kv {
namespace {

constexpr std::array kSides = {ActionSide::Positive, ActionSide::Negative};
// A stored binding is lines of "Keyboard:W" or "Pad:leftx+".
constexpr char kControlSeparator = '\n';

struct SideDefinition {
  std::string title;
  std::vector<std::string> keys;
  std::vector<std::string> pad;
  std::vector<Control> controls;

  void Describe(Fields& fields) { KV_FIELDS(title, keys, pad); }

  // A name that can't be parsed is reported to the loader instead of being dropped. The order of
  // the names is kept, and `BindingTitle` shows the first one of a device.
  void OnLoaded(Loader& loader) {
    const auto add = [&](ControlDevice device, const std::string& name) {
      const std::optional<Control> control = Control::Parse(device, name);
      control ? controls.push_back(*control) : loader.Fail("unknown control \"" + name + "\"");
    };
    for (const std::string& name : keys) add(ControlDevice::Keyboard, name);
    for (const std::string& name : pad) add(ControlDevice::Pad, name);
  }
};

struct ActionDefinition {
  std::string name;
  std::string title;
  ActionKind kind = ActionKind::Button;
  // Both rates start from those of a fresh `InputAction`, so the defaults stand in one place.
  float riseRate = InputAction().riseRate;
  float returnRate = InputAction().returnRate;
  SideDefinition positive;
  SideDefinition negative;

  void Describe(Fields& fields) {
    KV_REQUIRED(name, title);
    KV_FIELDS(kind, riseRate, returnRate, positive, negative);
  }
};

struct MapDefinition {
  std::vector<ActionDefinition> actions;

  void Describe(Fields& fields) { KV_REQUIRED(actions); }
};

// Stored bindings are found by this key alone, so renaming an action or a side loses what the
// player had bound to it.
std::string PreferenceKey(const InputAction& action, ActionSide side) {
  return "INPUT_" + action.name + "_" + ToUpper(EnumName(side));
}

std::string EncodeControls(const std::vector<Control>& controls) {
  std::string text;
  for (const Control control : controls) {
    text += std::string(EnumName(control.Device())) + ':' + control.Name() + kControlSeparator;
  }
  return text;
}

// Skips lines that name no known device or control, so one stale entry doesn't cost the player the
// others.
std::vector<Control> DecodeControls(std::string_view text) {
  std::vector<Control> controls;
  for (const std::string& line : Split(text, kControlSeparator)) {
    // Only the first colon divides the line, so "Keyboard::" still gives the name ":". Without a
    // colon the whole line is tried as the device.
    const std::size_t colon = line.find(':');
    const std::optional<ControlDevice> device = ParseEnum<ControlDevice>(line.substr(0, colon));
    if (!device) continue;
    if (const std::optional<Control> control = Control::Parse(*device, line.substr(colon + 1))) {
      controls.push_back(*control);
    }
  }
  return controls;
}

/// What the controls of one side of an action say in this frame.
struct Reading {
  float digital = 0;
  float analog = 0;
  bool held = false;
  bool pressed = false;
};

Reading Read(const InputAction::Side& side, const DeviceState& devices) {
  Reading reading;
  for (const Control control : side.controls) {
    const DeviceState::Button& button = devices.State(control);
    // A press counts as held in its frame, so a tap that ended before the frame was read still
    // acts.
    reading.held |= button.held || button.pressed;
    reading.pressed |= button.pressed;
    if (control.IsAnalog()) {
      // The strongest analog control wins; they don't add up. Values below 0 are ignored, as the
      // reading starts at 0.
      reading.analog = std::max(reading.analog, devices.Value(control));
    } else if (button.held || button.pressed) {
      reading.digital = 1;
    }
  }
  return reading;
}

void UpdateAction(InputAction& action, const DeviceState& devices, float deltaTime, bool running) {
  const Reading positive = Read(action.On(ActionSide::Positive), devices);
  const Reading negative = Read(action.On(ActionSide::Negative), devices);
  const float digital = positive.digital - negative.digital;
  const float analog = positive.analog - negative.analog;
  // The flags follow the positive side alone; the negative side counts only in the value of an
  // axis or a lever.
  action.held = positive.held;
  action.pressed = positive.pressed;

  switch (action.kind) {
    case ActionKind::Button: action.value = positive.held ? 1 : 0; break;
    case ActionKind::Axis: {
      // A ramp on the far side of 0 first goes back at `returnRate`, and only then rises the other
      // way at `riseRate`. With a ramp of 0.5 and `digital` at -1 the product is -0.5, so it heads
      // for 0 first.
      const bool returning = digital == 0 || digital * action.ramp < 0;
      action.ramp = returning ? MoveTowards(action.ramp, 0, action.returnRate * deltaTime)
                              : MoveTowards(action.ramp, digital, action.riseRate * deltaTime);
      // Analog input skips the ramp and acts at once. The sum is clamped, as a key and a stick
      // together could pass 1.
      action.value = Clamp(action.ramp + analog, -1, 1);
      break;
    }
    case ActionKind::Lever:
      // A lever stays where it was left, and stands still while the game isn't running.
      // `leverMotion` is the motion asked for, so it can be other than 0 even when the value is
      // stopped at an end.
      action.leverMotion = running ? Clamp(digital + analog, -1, 1) * action.riseRate * deltaTime : 0;
      action.value = Clamp(action.value + action.leverMotion, -1, 1);
      break;
  }
}

}  // namespace

// Starts the actions afresh, so pointers from an earlier `Find` no longer hold.
void ActionMap::Load(const Data& definition) {
  actions_.clear();
  for (const ActionDefinition& source : LoadRecord<MapDefinition>(definition, "input/actions").actions) {
    InputAction& action = actions_.emplace_back();
    action.name = source.name;
    action.title = source.title;
    action.kind = source.kind;
    action.riseRate = source.riseRate;
    action.returnRate = source.returnRate;
    for (const ActionSide side : kSides) {
      const SideDefinition& given = side == ActionSide::Positive ? source.positive : source.negative;
      // The definition's controls are encoded as the fallback, so stored and default bindings go
      // through the same decoding.
      const std::string stored = Preferences::GetString(PreferenceKey(action, side), EncodeControls(given.controls));
      action.On(side) = {given.title, DecodeControls(stored), given.controls};
    }
  }
}

const InputAction* ActionMap::Find(std::string_view name) const {
  const auto found = std::ranges::find(actions_, name, &InputAction::name);
  return found == actions_.end() ? nullptr : &*found;
}

// Empty for an unknown action, and for a side with no control of this device.
std::string ActionMap::BindingTitle(std::string_view action, ActionSide side, ControlDevice device) const {
  const InputAction* found = Find(action);
  if (!found) return {};
  const std::vector<Control>& controls = found->On(side).controls;
  const auto control = std::ranges::find(controls, device, &Control::Device);
  return control == controls.end() ? std::string() : control->Title();
}

// An unknown action returns before anything is unbound. Otherwise the control is first taken from
// whichever sides have it, which may leave another action with none.
void ActionMap::Rebind(std::string_view action, ActionSide side, Control control) {
  const auto found = std::ranges::find(actions_, action, &InputAction::name);
  if (found == actions_.end()) return;
  for (InputAction& other : actions_) {
    for (InputAction::Side& otherSide : other.sides) std::erase(otherSide.controls, control);
  }
  std::vector<Control>& controls = found->On(side).controls;
  // One control a device remains, and other devices keep theirs: "W" and "leftx+" rebound to "E"
  // become "leftx+" and "E".
  std::erase_if(controls, [control](Control old) { return old.Device() == control.Device(); });
  controls.push_back(control);
  StoreBindings();
}

void ActionMap::RestoreDefaults() {
  for (InputAction& action : actions_) {
    for (InputAction::Side& side : action.sides) side.controls = side.defaults;
  }
  StoreBindings();
}

void ActionMap::Listen(std::string_view action, ActionSide side, ControlDevice device) {
  listening_ = {std::string(action), side, device};
}

// The capture comes first, so a new binding and the swallowed presses already count when the
// actions are read.
void ActionMap::Update(DeviceState& devices, float deltaTime, bool running) {
  if (IsListening()) CaptureControl(devices);
  for (InputAction& action : actions_) UpdateAction(action, devices, deltaTime, running);
}

// Buttons and axes are worked out anew in each `Update`; a lever's value carries over, so it has
// to be reset by hand.
void ActionMap::ResetLevers() {
  for (InputAction& action : actions_) {
    if (action.kind == ActionKind::Lever) action.value = 0;
  }
}

void ActionMap::CaptureControl(DeviceState& devices) {
  // Tested before the capture, so Escape cancels and is never bound here.
  if (devices.State({static_cast<int>(Key::Escape)}).pressed) {
    StopListening();
  } else if (const std::optional<Control> control = devices.FirstPressed(listening_.device)) {
    Rebind(listening_.action, listening_.side, *control);
    StopListening();
  }
  // Done in each listening frame, even when nothing was captured, to keep a key meant for binding
  // from setting off an action.
  devices.SwallowPresses();
}

// Goes through all the actions, since `Rebind` may have taken a control from another one. A side
// that equals its defaults, order included, has its key deleted, so it follows the definition if
// that changes later.
void ActionMap::StoreBindings() const {
  for (const InputAction& action : actions_) {
    for (const ActionSide side : kSides) {
      const InputAction::Side& bound = action.On(side);
      if (bound.controls == bound.defaults) {
        Preferences::DeleteKey(PreferenceKey(action, side));
      } else {
        Preferences::SetString(PreferenceKey(action, side), EncodeControls(bound.controls));
      }
    }
  }
  Preferences::Save();
}

}  // namespace kv
