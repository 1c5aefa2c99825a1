#pragma once

#include <memory>

#include "engine/input/action_map.h"
#include "engine/input/device_state.h"
#include "engine/scene/engine.h"

namespace kv {

class SdlDevices;

/// Stands behind `Input`. It takes the real devices' events when a real window is open, and always what is fed to it.
/// Add it right after `PlatformSystem`. Its actions come from the packaged resource "input/actions", if there is one.
class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;

  void BeginFrame() override;

 private:
  friend class Input;

  DeviceState devices_;
  ActionMap actions_;
  std::unique_ptr<SdlDevices> realDevices_;
};

}  // namespace kv
