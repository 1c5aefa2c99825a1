#pragma once

#include "aircraft/aero/lift_device.h"
#include "aircraft/presentation/kv_particles_config.h"
#include "engine/core/curve.h"

namespace kv {

class Animator;

/// A flap that moves between detents.
class KVFlap : public LiftDevice {
 public:
  enum class FlapType { None, Trailing, Leading };
  enum class FlapSystemType { Electric, Hydraulic, Pneumatic, Manual, None };

  Curve flapsAnglePerPosition;  ///< Degrees at positions 0, 1, 2 and so on.
  FlapType flapType = FlapType::None;
  FlapSystemType flapSystemType = FlapSystemType::Electric;
  float normalizedPosition = 0;
  int maxFlapPositions = 0;
  std::vector<float> flapAngles;  ///< The same angles as a list.
  /// Notes in the template, with no effect.
  float spanOutboard = 1;
  float damagingSpeed = 1;
  float blowoutSpeed = 1;
  float actualFlapAngle = 0;  ///< degrees
  int flapPosition = 0;
  float desiredFlapAngle = 0;
  float startFlapAngle = 0;
  float maxFlapAngle = 0;
  Ref<Animator> animationFlapAircraft;
  std::string animationName;
  KVParticlesConfig vaporTrail;
  bool hasVaporTrail = false;
  Ref<Object> myTransform;

  void StartCustom();
  void SetFlapPosition(int pos);
  void UpdateCustom();
  void SetFlap(FlapType _flapType, FlapSystemType _flapSystemType, std::vector<float> _flapAngles, float _CL_scalar,
               float _CD_scalar, float _CM_scalar, float _spanOutboard, float _extendingTime, float _damagingSpeed,
               float _blowoutSpeed, Curve _flapsAnglePerPosition);

  void Describe(Fields& fields) override;
  /// Works out the number of positions, the largest angle and the rate.
  void OnLoaded(Loader& loader) override;

 private:
  float Radians() const override { return actualFlapAngle * kDegreesToRadians; }
  void ShowVapor();
};

}  // namespace kv
