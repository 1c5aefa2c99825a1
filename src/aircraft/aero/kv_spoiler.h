#pragma once

#include "aircraft/aero/lift_device.h"

namespace kv {

/// A spoiler or air brake, open or closed.
class KVSpoiler : public LiftDevice {
 public:
  std::vector<Ref<Object>> visualSpoilers;  ///< They turn about their own x axis.
  float maxSpoilerAngle = 0;                ///< degrees
  std::vector<Quat> visualSpoilersStartRotation;
  float actualSpoilerAngle = 0;
  float desiredSpoilerAngle = 0;
  float startSpoilerAngle = 0;
  bool isOpen = false;  ///< As commanded.

  void StartCustom();
  void SetSpoilerPosition(bool open);
  void UpdateCustom();
  void SetSpoiler(float _CL_scalar, float _CD_scalar, float _CM_scalar, float _extendingTime, float spoiler_limit);

  void Describe(Fields& fields) override;
  /// Works out the rate.
  void OnLoaded(Loader& loader) override;

 private:
  float Radians() const override { return actualSpoilerAngle * kDegreesToRadians; }
};

}  // namespace kv
