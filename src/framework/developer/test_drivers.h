#pragma once

// Components that exercise one part of the game from a developer's scene.

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class Slider;
class Text;
class WeatherManager;

/// Chooses the weather preset with a slider.
class ForceThrottleMobile : public Component {
 public:
  Ref<Slider> WeatherSlider;
  Ref<Text> WeatherText;

  void ChangeWeather();

  void Describe(Fields& fields) override {
    KV_REQUIRED(WeatherSlider, WeatherText);
    KV_OPERATIONS(ChangeWeather);
  }
  void OnStart() override;

 private:
  Ref<WeatherManager> weather_;
};

/// Prints the throttle axis each frame.
class TestInputs : public Component {
 public:
  void OnUpdate() override;
};

/// Prints an aircraft's signed bank angle each frame.
class SignedBankDegreesTest : public Component {
 public:
  Ref<KVAircraft> aircraft;

  void Describe(Fields& fields) override { KV_FIELDS(aircraft); }
  void OnUpdate() override;
};

/// Starts and paints an aircraft outside a flight, to look at its shadow.
class shadowtestscript : public Component {
 public:
  Ref<KVAircraft> aircraft;

  void Describe(Fields& fields) override { KV_REQUIRED(aircraft); }
  void OnStart() override;
};

}  // namespace kv
