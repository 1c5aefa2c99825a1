#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/device_state.h"

union SDL_Event;

namespace kv {

/// The machine's real pads and accelerometer, and the translation of SDL's events. Any of them may be missing.
class SdlDevices {
 public:
  SdlDevices();
  ~SdlDevices();
  SdlDevices(const SdlDevices&) = delete;
  SdlDevices& operator=(const SdlDevices&) = delete;

  std::optional<DeviceEvent> Translate(const SDL_Event& event);

 private:
  static constexpr int kMaxFingers = 16;

  std::optional<DeviceEvent> TranslateFinger(const SDL_Event& event);
  std::optional<DeviceEvent> ConnectPad(int deviceIndex);
  std::optional<DeviceEvent> DisconnectPad(int instance);
  std::optional<DeviceEvent> PadControl(int instance, const char* name, float value) const;

  // SDL's identifiers grow without end; the game sees the small index of a slot.
  std::array<std::optional<std::int64_t>, kMaxFingers> fingers_;
  std::array<std::optional<std::int64_t>, DeviceState::kMaxPads> pads_;
};

}  // namespace kv
