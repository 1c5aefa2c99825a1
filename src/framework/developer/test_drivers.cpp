/*
 * Small drivers for trying one thing at a time: a slider that picks the weather, two readings
 * logged every frame, and an aircraft started by hand.
 */
#include "framework/developer/test_drivers.h"

#include "aircraft/kv_aircraft.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "world/weather/weather_manager.h"

namespace kv {

void ForceThrottleMobile::OnStart() { weather_ = Scene::Find<WeatherManager>(); }

void ForceThrottleMobile::ChangeWeather() {
  // The slider's number becomes the enum value unchecked, so its range must match the presets.
  weather_->Preset = static_cast<WeatherPreset>(WeatherSlider->Value());
  WeatherText->SetText(EnumName(weather_->Preset));
}

void TestInputs::OnUpdate() { LogInfo("---> {}", Input::Axis("THROTTLE")); }

void SignedBankDegreesTest::OnUpdate() {
  if (!aircraft) return;
  // The level heading is the axis, so pitch drops out and only roll is measured.
  const Vec3 ahead = Normalized(Horizontal(aircraft->aircraftTransform->Forward()));
  LogInfo("===================");
  LogInfo("{}", SignedAngle(ProjectOnPlane(aircraft->aircraftTransform->Up(), ahead), kUp, ahead));
}

void shadowtestscript::OnStart() {
  aircraft->StartCustom(true);
  aircraft->OnQualityLevelChanged();
  aircraft->aircraftConfig.LoadTexture(0, false, true, false);
}

}  // namespace kv
