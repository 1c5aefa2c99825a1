/*
 * Drives two kinds of wind sock through one shared pose function. KVWindSock takes a wanted speed
 * and angle, eases towards them on each frame, and writes the result to the sky and the rain
 * object, while its setters also store the wanted wind in GameManager::MenuConfigs.
 * AirportWindSock reads the sky once a second and poses without easing.
 */
#include "world/weather/kv_wind_sock.h"

#include "engine/effects/animator.h"
#include "engine/environment/sky.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "framework/kv_particle_system_extension.h"
#include "session/game_manager.h"
#include "world/weather/camera_rain.h"

namespace kv {
namespace {

constexpr float kFullWind = 0.999f;
constexpr float kEaseTime = 10;
constexpr float kRainSheetSpeed = 600;
constexpr float kRainTiltPerDegree = 0.6f;

void PoseSock(Animator& animation, Object& pivot, float speed, float degrees) {
  animation.SetFloat("WIND_SPEED", speed);
  pivot.SetLocalAngles({0, degrees, 90});
}

void ArrangeRain(Object& holder) {
  holder.SetLocalAngles({0, 0, -90});
  holder.SetLocalPosition({-0.0002f, 0.0033f, 0.0073f});
  for (ParticleSystem* particles : holder.GetAllInChildren<ParticleSystem>()) {
    Object& object = *particles->Owner();
    if (object.Name() == "Wind") object.SetActive(false);
    if (object.Name() != "RainSheet") continue;
    KVParticleSystemExtension::SetStartSpeed(particles, kRainSheetSpeed);
    object.SetLocalPosition(Vec3(0));
    object.SetLocalAngles({0, 90, 0});
  }
}

}  // namespace

void KVWindSock::SetWindSockSpeedAndDirection(float windSpeed, float directionDegrees) {
  SetWindSockSpeed(windSpeed);
  SetWindSockDirection(directionDegrees);
}

void KVWindSock::SetWindSockSpeed(float windSpeed) {
  // Both targets receive the clamped value, so 1.5 is stored as 0.999.
  GameManager::MenuConfigs.windSpeed = desiredSpeed = Clamp(windSpeed, 0, kFullWind);
}

void KVWindSock::SetWindSockDirection(float directionDegrees) {
  GameManager::MenuConfigs.windDegrees = desiredAngle = directionDegrees;
}

void KVWindSock::OnStart() {
  skyAnimation = Scene::Find<SkyAnimation>();
  if (const auto* cameraRain = Scene::Find<CameraRain>()) {
    transformRain = cameraRain->Owner();
    ArrangeRain(*transformRain);
  }
}

void KVWindSock::OnUpdate() {
  // Each frame covers a share of what is left, 0.2% for a frame of 0.02 s, so the sock slows as it
  // nears the goal. The clamp keeps a very long frame from overshooting.
  const float t = Clamp01(Time::Delta() / kEaseTime);
  actualSpeed = Lerp(actualSpeed, desiredSpeed, t);
  // The difference is taken the short way round: from 350 to 10 degrees it is +20, not -340.
  actualAngle += DeltaAngle(actualAngle, desiredAngle) * t;
  PoseSock(*myAnimation, *pivot, actualSpeed, actualAngle);
  if (transformRain) {
    // An angle of 0 gives the -90 that ArrangeRain set, and 50 gives -60.
    const Vec3 desloc(Vec2(transformRain->LocalAngles()), actualAngle * kRainTiltPerDegree - 90);
    transformRain->SetLocalAngles(desloc);
  }
  if (skyAnimation) {
    skyAnimation->windSpeed = actualSpeed * 100;
    skyAnimation->windDegrees = actualAngle;
  }
}

void KVWindSock::OnDestroy() {
  // The wanted values are saved, not the eased ones, so it does not matter if the sock is still
  // turning.
  Preferences::SetFloat("WEATHER_WIND_SPEED", desiredSpeed);
  Preferences::SetFloat("WEATHER_WIND_DEGREE", desiredAngle);
  Preferences::Save();
}

void AirportWindSock::OnStart() {
  constexpr float kPeriod = 1;
  FollowWind();
  CallRepeating(kPeriod, kPeriod, [this] { FollowWind(); });
}

void AirportWindSock::FollowWind() const {
  const SkyAnimation* wind = Sky::Current() ? Sky::Current()->Get<SkyAnimation>() : nullptr;
  // The pose is set in local angles, so the owner's yaw comes off: wind at 90 and a yaw of 30 give
  // 60.
  PoseSock(*myAnimation, *pivot, wind ? wind->WindShare() : 0, (wind ? wind->windDegrees : 0) - Owner()->Angles().y);
}

}  // namespace kv
