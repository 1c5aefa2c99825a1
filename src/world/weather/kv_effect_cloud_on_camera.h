#pragma once

#include "world/weather/weather_manager.h"

namespace kv {

class Material;
class Renderer;

/// A veil in front of the main camera while it is inside an overcast layer. In the layer's upper half it also takes
/// the rain and the gloom away.
class KVEffectCloudOnCamera : public Component {
 public:
  static constexpr std::string_view resourceName = "EffectOnCamera";

  float size = 2000;    ///< m, the layer's thickness
  float height = 8000;  ///< m, its base

  /// Makes the effect, unless it exists.
  static void Initialize();
  /// Does nothing without an effect.
  static void SetVisibility(bool visible);
  void setEffectColor(float r, float g, float b) { matColor = {r, g, b, matColor.a}; }

  void Describe(Fields& fields) override { KV_FIELDS(size, height); }
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  bool IsInsideLayer() const;
  void SwitchWeather();
  void Flicker();
  void SetOpacity(float opacity);

  static inline bool initialized = false;
  static inline Ref<KVEffectCloudOnCamera> instance;

  Asset<Material> mat;
  Color matColor;
  /// The opacity that the flicker moves towards.
  float hasToBe = 0;
  float time = 0;
  bool active = false;
  WeatherManager::RainType realRainType = WeatherManager::RainType::None;
  WeatherManager::AtmosphereType realAtmosphereType = WeatherManager::AtmosphereType::Clear;
  bool hasRealWeather_ = false;
  /// The camera came in through the lower half.
  bool below = true;
  Ref<Renderer> renderer;
  Ref<Object> target;
  Ref<WeatherManager> weatherManager;
};

}  // namespace kv
