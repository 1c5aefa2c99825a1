#pragma once

#include "engine/scene/component.h"

namespace kv {

class Animator;
class SkyAnimation;

/// The menu's wind sock: it eases towards the chosen wind, and hands that to the sky, the rain and the next flight.
class KVWindSock : public Component {
 public:
  Ref<Animator> myAnimation;
  Ref<Object> pivot;
  float desiredAngle = 0;  ///< degrees
  float desiredSpeed = 0;  ///< 0..0.999
  float actualSpeed = 0;
  float actualAngle = 0;  ///< degrees

  void SetWindSockSpeedAndDirection(float windSpeed, float directionDegrees);
  void SetWindSockSpeed(float windSpeed);
  void SetWindSockDirection(float directionDegrees);

  void Describe(Fields& fields) override { KV_REQUIRED(myAnimation, pivot); }
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Ref<SkyAnimation> skyAnimation;
  Ref<Object> transformRain;
};

/// An airport's wind sock, which only shows the wind of the sky.
class AirportWindSock : public Component {
 public:
  Ref<Animator> myAnimation;
  Ref<Object> pivot;

  void Describe(Fields& fields) override { KV_REQUIRED(myAnimation, pivot); }
  void OnStart() override;

 private:
  void FollowWind() const;
};

}  // namespace kv
