/*
 * Fills the channels by polling keys and axes, then adds the device's tilt to aileron and
 * elevator. A channel's enum value is its array index, which reading and writing rely on.
 */
#include "aircraft/kv_input_manager.h"

namespace kv {
namespace {

using enum KVControllerSurface;

/// From `LANDING_GEAR` on.
constexpr Key kButtonKeys[] = {Key::G, Key::F, Key::V, Key::L, Key::P, Key::O, Key::I, Key::C};

Vec3 GravityDirection() {
  // A reading without a finite direction becomes zero, since the smoothing feeds on its own result
  // and would never lose a NaN.
  const Vec3 direction = Normalized(Input::Acceleration());
  return IsFinite(direction) ? direction : Vec3();
}

}  // namespace

KVInputManager::KVInputManager() {
  for (size_t index = 0; index < controllerMap.size(); ++index) {
    KVControllerMap& channel = controllerMap[index];
    channel.controllerType = static_cast<KVControllerSurface>(index);
    if (channel.controllerType >= LANDING_GEAR && channel.controllerType <= CAMERA_CHANGE) {
      channel.buttonName = EnumName(channel.controllerType);
      // The key table follows the enum's order: FLAP_CLOSE is two after LANDING_GEAR and gets V.
      channel.keyCode = kButtonKeys[index - static_cast<size_t>(LANDING_GEAR)];
    } else {
      channel.axisName = EnumName(channel.controllerType);
    }
  }
}

void KVInputManager::SetInput(KVControllerSurface controllerSurface, float value, bool resetNextFrame) {
  const auto index = static_cast<size_t>(controllerSurface);
  // PAUSE equals the array's size, so writing to it does nothing.
  if (index >= controllerMap.size()) return;
  controllerMap[index].inputValue = std::isfinite(value) ? value : 0;
  controllerMap[index].resetNextFrame = resetNextFrame;
}

void KVInputManager::Calibrate() {
  accel = GravityDirection();
  accelerationSnapshot = accel;
  // This turns the present gravity onto the backward axis, whose y is 0, so the elevator reads no
  // tilt in this attitude.
  calibrationMatrix = Compose({}, Inverse(FromToRotation(-kForward, accel)));
}

void KVInputManager::UpdateCustom() {
  if (!IsEnabled()) return;
  for (KVControllerMap& channel : controllerMap) {
    if (channel.resetNextFrame) {
      channel.resetNextFrame = false;
    } else if (channel.keyCode != Key::None) {
      channel.inputValue = Input::ButtonPressed(channel.buttonName) ? 1 : 0;
    } else {
      channel.inputValue = Input::Axis(channel.axisName);
    }
  }
  if (useAccelerometer) AddTilt();
}

void KVInputManager::AddTilt() {
  // Each poll covers half the remaining distance: from 0 towards 0.8 it gives 0.4, then 0.6.
  accel = LerpUnclamped(prev, GravityDirection(), kFilterFactor);
  prev = accel;
  controllerMap[static_cast<size_t>(AILERON)].inputValue += accel.x;
  controllerMap[static_cast<size_t>(ELEVATOR)].inputValue += (calibrationMatrix * Vec4(accel, 0)).y;
}

}  // namespace kv
