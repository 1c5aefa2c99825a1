#pragma once

// The weather, the hour and the wind of the next free flight. The menu's sky follows each control as it moves.

#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace kv {

class KVWindSock;
class Sky;
class Slider;
class Text;
class WeatherManager;

/// A slider over the weather presets.
class MenuWeather : public Component {
 public:
  static constexpr std::array<std::string_view, 8> presetName{"Clear",    "Cirrus",         "Scattered", "Broken",
                                                              "Overcast", "Low Visibility", "Foggy",     "Stormy"};

  Ref<Image> weatherImage;
  std::array<Sprite, presetName.size()> presetSprites;
  Ref<Slider> weatherSlider;
  Ref<Text> weatherText;

  void ChangeWeather();

  void Describe(Fields& fields) override;
  void OnStart() override;

 private:
  Ref<WeatherManager> todWeather;
};

/// A slider over the hours of the day.
class MenuWeatherTime : public Component {
 public:
  Ref<Slider> timeSlider;
  Ref<Text> timeText;

  /// Shows the hour of the next flight without fixing it.
  void InitHour();
  void ChangeTime();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override { InitHour(); }

 private:
  void ShowHour() const;

  Ref<Sky> skydome;
  bool initializing = false;
};

/// A round pad: the knob's bearing is the wind's direction, and its distance from the middle the strength.
class MenuWeatherWind : public Component, public DragHandler {
 public:
  Ref<RectTransform> pointer;
  /// The knob with x mirrored; at most 1 long.
  Vec2 wind{0};

  void ConvertPoint(const PointerEvent& eventData);
  /// Degrees clockwise from +y, 0..360.
  static float FindHearing(float x, float y);

  void Describe(Fields& fields) override { KV_REQUIRED(pointer); }
  void OnStart() override;
  bool DragsAtOnce() const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override { ConvertPoint(event); }
  void OnDrag(const PointerEvent& event) override { ConvertPoint(event); }

 private:
  Ref<RectTransform> myRect;
  Ref<KVWindSock> windSock;
};

}  // namespace kv
