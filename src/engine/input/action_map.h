#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/control.h"

namespace kv {

class Data;
class DeviceState;

enum class ActionKind { Button, Axis, Lever };
enum class ActionSide { Positive, Negative };

/// Something that the player does, with the controls that do it. A button has only a positive side.
struct InputAction {
  /// One direction of the action.
  struct Side {
    std::string title;
    std::vector<Control> controls;
    std::vector<Control> defaults;
  };

  std::string name;
  std::string title;
  ActionKind kind = ActionKind::Button;
  float riseRate = 2;    ///< units a second while a key is held
  float returnRate = 4;  ///< units a second back to the centre
  std::array<Side, 2> sides;

  float value = 0;
  float ramp = 0;  ///< the part of `value` that keys give
  float leverMotion = 0;
  bool held = false;
  bool pressed = false;

  Side& On(ActionSide side) { return sides[static_cast<std::size_t>(side)]; }
  const Side& On(ActionSide side) const { return sides[static_cast<std::size_t>(side)]; }
};

/// The player's named actions. Bindings that differ from the defaults are kept in the preferences.
class ActionMap {
 public:
  /// Takes the actions and default bindings from `definition`, then the player's own from the preferences.
  /// Throws a `ContentError` for a faulty definition.
  void Load(const Data& definition);

  std::span<const InputAction> All() const { return actions_; }
  const InputAction* Find(std::string_view name) const;

  /// What the first control bound on that device is called, for the player; empty when there is none.
  std::string BindingTitle(std::string_view action, ActionSide side, ControlDevice device) const;

  /// Replaces that side's controls on the device of `control`, and takes `control` from any other action.
  void Rebind(std::string_view action, ActionSide side, Control control);
  void RestoreDefaults();

  /// Rebinds to the next control pressed on `device`; Escape gives up. Until then every action and key reads as at
  /// rest.
  void Listen(std::string_view action, ActionSide side, ControlDevice device);
  void StopListening() { listening_.action.clear(); }
  bool IsListening() const { return !listening_.action.empty(); }

  /// Levers move only while the game is `running`.
  void Update(DeviceState& devices, float deltaTime, bool running);
  void ResetLevers();

 private:
  struct Listening {
    std::string action;
    ActionSide side = ActionSide::Positive;
    ControlDevice device = ControlDevice::Keyboard;
  };

  void CaptureControl(DeviceState& devices);
  void StoreBindings() const;

  std::vector<InputAction> actions_;
  Listening listening_;
};

}  // namespace kv
