#pragma once

#include "engine/scene/component.h"
#include "world/weather/weather_preset.h"

namespace kv {

class MenuSpawnController;
class ParticleSystem;
class Sky;

/// On the sky's object: turns a preset into states of rain, cloud and air, and blends the sky, the fog and the rain
/// towards what those call for.
class WeatherManager : public Component {
 public:
  using WeatherPreset = kv::WeatherPreset;
  enum class RainType { None, Light, Medium, Heavy };
  enum class CloudType { None, Few, Scattered, Broken, Overcast };
  enum class AtmosphereType { Clear, Storm, Dust, Fog };

  std::vector<Ref<ParticleSystem>> RainParticleSystem;
  /// Taken up with the next frame; `None` leaves the states as they are.
  WeatherPreset Preset = WeatherPreset::None;
  float FadeTime = 10;  ///< s
  RainType Rain = RainType::None;
  CloudType Clouds = CloudType::None;
  AtmosphereType Atmosphere = AtmosphereType::Clear;
  /// Particles a second in heavy rain, for each of `RainParticleSystem`.
  std::vector<float> rainEmissionMax{400, 8, 80};
  float FogStartDist = 0;  ///< m
  float FogEndDist = 0;    ///< m
  /// The next frame jumps to the targets without blending.
  bool firstUpdate = true;

  void OnMenuSceneChange(bool isInDoors) { inDoors = isInDoors; }

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ApplyPreset();
  void UpdateTargets();
  void BlendSky(float t);
  void BlendRain(float t);

  WeatherPreset prevPreset = WeatherPreset::None;
  float cloudOpacityMax = 1;
  float cloudBrightnessMax = 1;
  float atmosphereBrightnessMax = 1;
  float cloudOpacity = 0;
  float cloudCoverage = 0;
  float cloudBrightness = 1;
  float atmosphereFog = 0;
  float atmosphereBrightness = 1;
  std::vector<float> rainEmission;
  Ref<MenuSpawnController> spawnController;
  bool inDoors = false;
  float cameraFar = 0;  ///< m
  Ref<Sky> sky_;
};

/// Imposes one preset on its scene.
class WeatherScene : public Component {
 public:
  WeatherPreset desiredWeather = WeatherPreset::Clear;

  void Describe(Fields& fields) override { KV_FIELDS(desiredWeather); }
  void OnStart() override { StartRoutine(Impose()); }

 private:
  Routine Impose() const;
};

}  // namespace kv
