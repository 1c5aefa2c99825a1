#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class Renderer;

/// A helicopter's rotor. It only turns; the lift comes from `KVHelicopter`.
class KVRotor : public Component {
 public:
  enum class RotorStateEnum { UNKNOWN, OFF, RUNNING };

  float IdleRPM = 280;
  float MaxRPM = 2800;
  float DesiredRPM = 0;
  float CurrentRPM = 0;
  Ref<KVAircraft> aircraft;
  Ref<Renderer> propellerFixedRenderer;
  Ref<Renderer> propellerBlurRenderer;
  Ref<Object> rotorTransform;  ///< It spins about its own z axis.
  RotorStateEnum engineState = RotorStateEnum::RUNNING;
  int engineIndex = 0;
  bool hasPropellerFixed = false;
  bool hasPropellerBlur = false;

  void StartCustom();
  void FixedUpdateCustom(float totalFixedTime);
  void UpdateCustom();
  void SwitchEngine();
  void SetEngineOn() { engineState = RotorStateEnum::RUNNING; }
  void SetEngineOff() { engineState = RotorStateEnum::OFF; }

  void Describe(Fields& fields) override;

 private:
  /// A press lasts one frame, in which there may be no physics step or several.
  bool switchPressed_ = false;
};

}  // namespace kv
