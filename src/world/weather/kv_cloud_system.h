#pragma once

#include "world/weather/weather_manager.h"

namespace kv {

class CityInfo;

/// Makes a new cloud field whenever the weather's cloud state changes, and keeps its colour in step with the sun.
class KVCloudSystem : public Component {
 public:
  float updateInterval = 0.25f;  ///< s

  /// For the weather's present states.
  float GetHeaviness() const;
  int GetDensity() const;
  float GetBaseHeight() const;
  float GetBaseSize() const;

  void Describe(Fields& fields) override { KV_FIELDS(updateInterval); }
  void OnUpdate() override;

 private:
  void FindWeather();
  void UpdateClouds();

  Ref<Sky> sky;
  float elapsedTime = 0;
  Ref<WeatherManager> weatherManager;
  /// What the field was last made for.
  WeatherManager::CloudType cloudState = WeatherManager::CloudType::None;
  Ref<CityInfo> city;
};

}  // namespace kv
