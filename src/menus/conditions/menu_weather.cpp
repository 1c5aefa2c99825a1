/*
 * Applies the weather, hour and wind controls to the scene as the player moves them. Preset and
 * hour are also written to GameManager::MenuConfigs and read back from there when the controls are
 * set up. InitHour and ShowHour rely on the sky that OnCreate looked up.
 */
#include "menus/conditions/menu_weather.h"

#include "engine/environment/sky.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "session/game_manager.h"
#include "world/weather/kv_wind_sock.h"
#include "world/weather/weather_manager.h"

namespace kv {

void MenuWeather::Describe(Fields& fields) {
  KV_REQUIRED(weatherImage, presetSprites, weatherSlider, weatherText);
  KV_OPERATIONS(ChangeWeather);
}

void MenuWeather::OnStart() {
  todWeather = Scene::Find<WeatherManager>(Search::All);
  weatherSlider->SetValue(static_cast<float>(GameManager::MenuConfigs.WeatherPreset));
  ChangeWeather();
}

void MenuWeather::ChangeWeather() {
  const auto preset = static_cast<size_t>(weatherSlider->Value());
  // The slider's whole values index both the names and the sprites; at() throws if either has no
  // such entry.
  weatherText->text = presetName.at(preset);
  weatherImage->sprite = presetSprites.at(preset);
  todWeather->Preset = static_cast<WeatherPreset>(preset);
  GameManager::MenuConfigs.WeatherPreset = todWeather->Preset;
}

void MenuWeatherTime::Describe(Fields& fields) {
  KV_REQUIRED(timeSlider, timeText);
  KV_OPERATIONS(ChangeTime);
}

void MenuWeatherTime::OnCreate() { skydome = Scene::Find<Sky>(Search::All); }

void MenuWeatherTime::InitHour() {
  // Makes ChangeTime return early if setting the slider triggers it, so showing the stored hour
  // doesn't write it back.
  initializing = true;
  timeSlider->SetValue(GameManager::MenuConfigs.SkyHour());
  ShowHour();
  initializing = false;
}

void MenuWeatherTime::ChangeTime() {
  if (initializing) return;
  ShowHour();
  GameManager::MenuConfigs.SetSkyHour(timeSlider->Value());
}

void MenuWeatherTime::ShowHour() const {
  const float value = timeSlider->Value();
  // 13.75 shows as 1:45 PM. A slider value of 24 wraps to hour 0 and shows 12:00 AM, while the sky
  // receives the unwrapped value.
  const int hour = static_cast<int>(value) % 24;
  const int minute = static_cast<int>((value - std::floor(value)) * 60);
  timeText->Format("{}:{:02}\n{}", hour % 12 == 0 ? 12 : hour % 12, minute, hour < 12 ? "AM" : "PM");
  skydome->cycle.hour = value;
}

void MenuWeatherWind::OnStart() {
  windSock = Scene::Find<KVWindSock>(Search::All);
  myRect = Get<RectTransform>();
  pointer->anchoredPosition = Vec2(0);
}

void MenuWeatherWind::ConvertPoint(const PointerEvent& eventData) {
  // The negative x mirrors the wind against the pointer. In a 200 by 200 rectangle the local point
  // (-50, 0) becomes (0.5, 0), and multiplying by reach again puts the pointer back at (-50, 0).
  const Vec2 reach = myRect->Size() * Vec2(-0.5f, 0.5f);
  const Vec2 convertedPos = myRect->ScreenToLocal(eventData.position) / reach;
  // The squared length, so half the radius gives a quarter of the strength.
  const float strength = Dot(convertedPos, convertedPos);
  // Beyond the unit circle the point is pulled back to its edge: (2, 0) has strength 4 and becomes
  // (1, 0).
  wind = strength > 1 ? convertedPos / std::sqrt(strength) : convertedPos;
  pointer->anchoredPosition = wind * reach;
  windSock->SetWindSockSpeedAndDirection(std::min(strength, 1.0f),
                                         glm::degrees(std::atan2(convertedPos.y, convertedPos.x)) - 90);
}

float MenuWeatherWind::FindHearing(float x, float y) {
  // With x first, the angle runs from the y axis towards x: (1, 0) gives 90, and (-1, 0) gives
  // -90, returned as 270.
  const float degrees = glm::degrees(std::atan2(x, y));
  return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace kv
