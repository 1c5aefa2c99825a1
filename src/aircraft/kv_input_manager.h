#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace kv {

/// An aircraft's input channels. Each is also the name of an input action; `PAUSE` is an action without a channel.
enum class KVControllerSurface {
  ELEVATOR,
  RUDDER,
  AILERON,
  THROTTLE,
  REVERSER,
  WHEEL_BRAKE,
  ELEVATOR_TRIM,
  PUSH_BACK,
  LANDING_GEAR,
  FLAP_OPEN,
  FLAP_CLOSE,
  LIGHTS_SWITCH,
  SPOILER_SWITCH,
  DOORS_SWITCH,
  SWITCH_ENGINES,
  CAMERA_CHANGE,
  CAMERA_MOVE_X,
  CAMERA_MOVE_Y,
  PAUSE
};

/// One channel.
struct KVControllerMap {
  std::string_view axisName;    ///< Empty for a button.
  std::string_view buttonName;  ///< Empty for an axis.
  KVControllerSurface controllerType = KVControllerSurface::ELEVATOR;
  Key keyCode = Key::None;  ///< Set for buttons only.
  float inputValue = 0;
  bool resetNextFrame = false;  ///< The next poll leaves the value alone.
};

/// Holds one value for each control of an aircraft, from the player's devices, the tilt, or whoever writes it.
class KVInputManager : public Component {
 public:
  static constexpr float kFilterFactor = 0.5f;

  KVInputManager();

  Vec3 accel;  ///< The device's direction of gravity, smoothed.
  Vec3 prev;
  Mat4 calibrationMatrix;
  Vec3 accelerationSnapshot;
  bool useAccelerometer = true;
  std::array<KVControllerMap, static_cast<size_t>(KVControllerSurface::PAUSE)> controllerMap;

  float GetInput(KVControllerSurface controllerType) const {
    const auto index = static_cast<size_t>(controllerType);
    return index < controllerMap.size() ? controllerMap[index].inputValue : 0;
  }
  /// With `resetNextFrame` the value survives one poll. One that isn't finite is written as 0.
  void SetInput(KVControllerSurface controllerSurface, float value, bool resetNextFrame);
  void StartCustom() { Calibrate(); }
  /// Takes the device's present attitude as the elevator's neutral.
  void Calibrate();
  /// Polls the devices.
  void UpdateCustom();

  void Describe(Fields& fields) override { KV_FIELDS(useAccelerometer); }

 private:
  void AddTilt();
};

}  // namespace kv
