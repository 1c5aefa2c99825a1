#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;

/// What flaps and spoilers share: coefficients in proportion to an angle, and an eased travel between angles.
class LiftDevice : public Component {
 public:
  /// Coefficients for each radian of the angle.
  float CL_scalar = 1;
  float CD_scalar = 1;
  float CM_scalar = 1;
  float extendingTime = 1;    ///< s for the full travel
  float anglePerSeconds = 0;  ///< degrees
  float elapsedTime = 0;      ///< s of the present travel
  float totalTimeToAnimate = 0;
  float normalizedAnimationPosition = 0;  ///< The angle over the largest.
  Ref<KVAircraft> aircraft;

  float GetCL() const { return Radians() * CL_scalar; }
  float GetCD() const { return Radians() * CD_scalar; }
  float GetCM() const { return Radians() * CM_scalar; }

  void Describe(Fields& fields) override {
    KV_REQUIRED(aircraft);
    KV_FIELDS(CL_scalar, CD_scalar, CM_scalar, extendingTime);
  }

 protected:
  virtual float Radians() const = 0;

  void StartTravel(float from, float to) {
    elapsedTime = 0;
    totalTimeToAnimate = anglePerSeconds > 0 ? std::abs(to - from) / anglePerSeconds : 0;
  }
  /// The angle one frame further on.
  float Travel(float from, float to) {
    elapsedTime += Time::Delta();
    return elapsedTime < totalTimeToAnimate ? SmoothStep(from, to, elapsedTime / totalTimeToAnimate) : to;
  }
};

}  // namespace kv
