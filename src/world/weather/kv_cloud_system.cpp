/*
 * Polls the weather at an interval and passes its state to TurboClouds. Until a WeatherManager is
 * found, OnUpdate searches for one; after that a changed cloud type leads to UpdateClouds, and an
 * unchanged one other than None refreshes colour and heaviness.
 */
#include "world/weather/kv_cloud_system.h"

#include "engine/environment/sky.h"
#include "engine/scene/scene.h"
#include "world/streaming/city_info.h"
#include "world/weather/kv_effect_cloud_on_camera.h"
#include "world/weather/turbo_clouds.h"

namespace kv {
namespace {

struct CloudRow {
  int density;
  float baseSize, baseHeight;
};

// Rows are picked by the numeric value of CloudType, so they must keep the order of that enum. A
// density of zero stands for no field at all.
constexpr std::array<CloudRow, 5> kRowByClouds{
    {{0, 0, 0}, {20, 250, 1125}, {30, 500, 1250}, {30, 500, 1250}, {30, 500, 1250}}};
constexpr std::array<float, 4> kHeavinessByAtmosphere{0, 1, 0.05f, 1};
constexpr int kSlices = 10;
constexpr float kClearAlpha = 0.9f;

const CloudRow& RowOf(WeatherManager::CloudType clouds) { return kRowByClouds[static_cast<size_t>(clouds)]; }

}  // namespace

float KVCloudSystem::GetHeaviness() const {
  return kHeavinessByAtmosphere[static_cast<size_t>(weatherManager->Atmosphere)];
}
int KVCloudSystem::GetDensity() const { return RowOf(cloudState).density; }
float KVCloudSystem::GetBaseHeight() const { return RowOf(cloudState).baseHeight; }
float KVCloudSystem::GetBaseSize() const { return RowOf(cloudState).baseSize; }

void KVCloudSystem::OnUpdate() {
  elapsedTime += Time::Delta();
  if (elapsedTime < updateInterval) return;
  if (!weatherManager) return FindWeather();
  // Taking off the interval, instead of setting zero, keeps the remainder: with the default of
  // 0.25 s, 0.26 s leaves 0.01 s towards the next turn.
  elapsedTime -= updateInterval;
  if (cloudState != weatherManager->Clouds) return UpdateClouds();
  if (cloudState == WeatherManager::CloudType::None) return;

  const Color clear = sky->CloudColor();
  TurboClouds::SetClearColor(clear.WithAlpha(clear.a * kClearAlpha));
  TurboClouds::SetHeaviness(GetHeaviness());
}

void KVCloudSystem::FindWeather() {
  city = Scene::Find<CityInfo>(Search::All);
  sky = Scene::Find<Sky>(Search::All);
  weatherManager = sky ? sky->Get<WeatherManager>() : nullptr;
  if (!weatherManager) return;
  KVEffectCloudOnCamera::Initialize();
  UpdateClouds();
}

void KVCloudSystem::UpdateClouds() {
  // Noted first, so that the same state is not taken for a change again on the next turn.
  cloudState = weatherManager->Clouds;
  if (GetDensity() == 0) return TurboClouds::DeactivateClouds();
  if (!city) return;
  LogWarning("cloud density: {}", GetDensity());
  TurboClouds::SetDensity(GetDensity());
  TurboClouds::SetHeaviness(GetHeaviness());
  TurboClouds::SetBaseHeight(GetBaseHeight());
  TurboClouds::SetBaseSize(GetBaseSize());
  // Comes last, after the density, height and size have been set for it.
  TurboClouds::GenerateTurboClouds(city->cityBounds, kSlices, kSlices);
}

}  // namespace kv
