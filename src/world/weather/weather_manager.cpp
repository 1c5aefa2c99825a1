/*
 * Turns a weather preset into target values for the sky, the fog and the rain, and moves the live
 * values towards them frame by frame. An update runs in a fixed order: a changed preset becomes
 * states of rain, cloud and air, small tables turn those states into targets, and the targets are
 * blended into the sky, the current lighting and the particle systems. The sky's own values at the
 * start serve as maxima for opacity and brightness, so OnStart has to run before the first update.
 * A second component merely hands its preset to the manager one frame after it starts.
 */
#include "world/weather/weather_manager.h"

#include "engine/environment/sky.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/kv_particle_system_extension.h"
#include "menus/showroom/menu_spawn_controller.h"

namespace kv {
namespace {

using RainType = WeatherManager::RainType;
using CloudType = WeatherManager::CloudType;
using AtmosphereType = WeatherManager::AtmosphereType;

struct PresetRow {
  RainType rain;
  CloudType clouds;
  AtmosphereType atmosphere;
  /// The camera's far distance is divided by these.
  float fogStartDivisor, fogEndDivisor;
};

// Rows are looked up by the preset's number, so their order must match WeatherPreset. With a far
// distance of 1000 m, the Foggy row starts the fog at 1000 / 20 = 50 m and ends it at 1000 / 3 =
// 333 m.
constexpr std::array<PresetRow, 8> kPresets{{
    {RainType::None, CloudType::None, AtmosphereType::Clear, 2, 1},               // Clear
    {RainType::None, CloudType::Few, AtmosphereType::Clear, 2.2f, 1},             // Cirrus
    {RainType::None, CloudType::Scattered, AtmosphereType::Clear, 2.3f, 1.25f},   // Scattered
    {RainType::None, CloudType::Scattered, AtmosphereType::Dust, 2.4f, 1.5f},     // Broken
    {RainType::Medium, CloudType::Overcast, AtmosphereType::Storm, 2.5f, 1.65f},  // Overcast
    {RainType::Light, CloudType::Overcast, AtmosphereType::Fog, 30, 5},           // LowVisibility
    {RainType::None, CloudType::None, AtmosphereType::Fog, 20, 3},                // Foggy
    {RainType::Heavy, CloudType::Overcast, AtmosphereType::Storm, 10, 5},         // Stormy
}};

// These three tables are indexed by the number of the state, so they must follow the order of
// their enums. Light rain with a maximum of 400 gives 400 * 0.1 = 40 particles a second.
constexpr std::array<float, 4> kEmissionByRain{0, 0.1f, 1.0f / 3, 1};
constexpr std::array<float, 5> kCoverageByClouds{0, 0.1f, 0.3f, 0.6f, 1};
constexpr std::array<float, 4> kFogginessByAtmosphere{0, 0.3f, 0.2f, 0.2f};
constexpr float kStormCloudBrightness = 0.3f;
constexpr float kStormAirBrightness = 0.5f;
// Keeps the blend factor above zero even in a frame that took no time.
constexpr float kLeastBlend = 0.000001f;

// A factor of 1 assigns the target itself, so no rounding from the interpolation is left over.
void Approach(float& value, float target, float t) { value = t >= 1 ? target : Lerp(value, target, t); }

}  // namespace

void WeatherManager::Describe(Fields& fields) {
  KV_FIELDS(RainParticleSystem, Preset, FadeTime, Rain, Clouds, Atmosphere, rainEmissionMax);
}

void WeatherManager::OnLoaded(Loader& loader) {
  if (RainParticleSystem.size() > rainEmissionMax.size())
    loader.Fail("each RainParticleSystem needs a rainEmissionMax");
  // OnUpdate divides by FadeTime, so zero has to be refused here.
  if (FadeTime <= 0) loader.Fail("FadeTime must be above 0");
}

void WeatherManager::OnStart() {
  spawnController = Scene::Find<MenuSpawnController>();
  if (spawnController) spawnController->sceneChange.Subscribe(this, &WeatherManager::OnMenuSceneChange);
  // Without a main camera the far distance stays 0, a preset then yields fog distances of 0, and
  // BlendSky leaves the fog alone.
  if (const Camera* camera = Camera::Main()) cameraFar = camera->farClipPlane;

  sky_ = Get<Sky>();
  // The blending overwrites these sky values later, so the maxima must be taken now.
  cloudOpacity = cloudOpacityMax = sky_->clouds.opacity;
  cloudCoverage = sky_->clouds.coverage;
  cloudBrightness = cloudBrightnessMax = sky_->clouds.brightness;
  atmosphereFog = sky_->atmosphere.fogginess;
  atmosphereBrightness = atmosphereBrightnessMax = sky_->atmosphere.brightness;
  rainEmission.assign(RainParticleSystem.size(), 0);
}

void WeatherManager::OnUpdate() {
  // Acting on a change alone lets other code set Rain, Clouds or Atmosphere afterwards without
  // losing them in the next frame.
  if (Preset != prevPreset) ApplyPreset();
  UpdateTargets();
  // The factor closes a share of the remaining gap, so FadeTime is a time constant and not the
  // full length of the fade. At 0.02 s a frame and 10 s, each frame closes 0.2 percent, and after
  // 10 s about 63 percent is done.
  const float t = std::exchange(firstUpdate, false) ? 1 : Clamp01(Time::Delta() / FadeTime + kLeastBlend);
  BlendSky(t);
  BlendRain(Clamp01(2 * t));
}

void WeatherManager::ApplyPreset() {
  prevPreset = Preset;
  // None has the number 8, one past the last row, and so ends here with the states untouched.
  if (static_cast<size_t>(Preset) >= kPresets.size()) return;
  const PresetRow& row = kPresets[static_cast<size_t>(Preset)];
  Rain = row.rain;
  Clouds = row.clouds;
  Atmosphere = row.atmosphere;
  FogStartDist = cameraFar / row.fogStartDivisor;
  FogEndDist = cameraFar / row.fogEndDivisor;
}

void WeatherManager::UpdateTargets() {
  for (size_t index = 0; index < rainEmission.size() && index < rainEmissionMax.size(); ++index) {
    rainEmission[index] = rainEmissionMax[index] * kEmissionByRain[static_cast<size_t>(Rain)];
  }
  cloudOpacity = Clouds == CloudType::None ? 0 : cloudOpacityMax;
  cloudCoverage = kCoverageByClouds[static_cast<size_t>(Clouds)];
  const bool storm = Atmosphere == AtmosphereType::Storm;
  cloudBrightness = cloudBrightnessMax * (storm ? kStormCloudBrightness : 1);
  atmosphereBrightness = atmosphereBrightnessMax * (storm ? kStormAirBrightness : 1);
  atmosphereFog = kFogginessByAtmosphere[static_cast<size_t>(Atmosphere)];
}

void WeatherManager::BlendSky(float t) {
  Approach(sky_->clouds.opacity, cloudOpacity, t);
  Approach(sky_->clouds.coverage, cloudCoverage, t);
  Approach(sky_->clouds.brightness, cloudBrightness, t);
  Approach(sky_->atmosphere.fogginess, atmosphereFog, t);
  Approach(sky_->atmosphere.brightness, atmosphereBrightness, t);

  // Before any preset there are no distances yet, and fog that ends at the eye would hide everything.
  if (FogEndDist <= 0) return;
  Lighting& air = Lighting::Current();
  // Chosen before fogStart is written, so that both distances use the same factor. Where there was
  // no fog yet, they jump straight to their targets.
  const float fogT = air.fogStart >= Lighting::kNoFog ? 1 : t;
  Approach(air.fogStart, FogStartDist, fogT);
  Approach(air.fogEnd, FogEndDist, fogT);
}

void WeatherManager::BlendRain(float t) {
  // rainEmission got its length from RainParticleSystem in OnStart, so that list must not shrink
  // afterwards.
  for (size_t index = 0; index < rainEmission.size(); ++index) {
    ParticleSystem* rain = RainParticleSystem[index];
    if (!rain) continue;
    // The blend starts from the rate the particle system has now. Going indoors skips the fade and
    // sets the rate to 0 at once.
    const float rate = Lerp(rain->rateOverTime.maximum, rainEmission[index], t);
    KVParticleSystemExtension::SetEmissionRateOverTime(rain, inDoors ? 0 : rate);
  }
}

Routine WeatherScene::Impose() const {
  // The preset is written a frame after the start, and a scene that has no manager is left as it
  // is.
  co_await NextFrame();
  if (auto* weather = Scene::Find<WeatherManager>()) weather->Preset = desiredWeather;
}

}  // namespace kv
