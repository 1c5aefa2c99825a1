#pragma once

#include "missions/module.h"

namespace kv {

/// Shakes the aircraft with short gusts while the mission goes on.
class TurbulenceModule : public Module {
 public:
  TurbulenceModule() : Module("Turbulence") {}

  bool DoTurbulence = false;
  Vec3 turbulenceForce;  ///< N
  /// From the aircraft, m.
  Vec3 turbulencePos;
  float turbulenceTimer = 0;            ///< s
  float turbulenceDelay = 0;            ///< s until the gust
  float turbulenceAdditionalDelay = 0;  ///< s that it lasts
  bool ConfigsSet = false;

  void StartTurbulence() { DoTurbulence = true; }
  void StopTurbulence() { DoTurbulence = false; }

  void Initialize() override;
  void Describe(Fields& fields) override { KV_OPERATIONS(StartTurbulence, StopTurbulence); }
  void OnUpdate() override;

 private:
  void ChooseGust();
};

}  // namespace kv
