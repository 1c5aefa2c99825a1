#pragma once

#include "engine/core/time.h"
#include "world/weather/weather_preset.h"

namespace kv {

/// The flight conditions that the menu hands to the next flight. Only the measurement system is ever saved.
class MenuConfiguration {
 public:
  enum class MeasurementSystems { Metric, Imperial };
  enum class DistanceUnits { Meters, Feets };

  /// No sky value has been set yet: flights start at ten in the morning, today.
  static inline bool UseSystemTime = true;

  kv::WeatherPreset WeatherPreset = kv::WeatherPreset::Cirrus;
  float Fuel = 1;     ///< 0..1 of the tank
  float Payload = 0;  ///< 0..1 between the least and the most mass
  float windSpeed = 0;
  float windDegrees = 0;

  float SkyHour() const;
  int SkyDay() const { return UseSystemTime ? Time::Today().day : skyDay; }
  int SkyMonth() const { return UseSystemTime ? Time::Today().month : skyMonth; }
  int SkyYear() const { return UseSystemTime ? Time::Today().year : skyYear; }
  /// The first of these to be called fixes the other three at what they were. An hour of 24 is 0.
  void SetSkyHour(float hour);
  void SetSkyDay(int day);
  void SetSkyMonth(int month);
  void SetSkyYear(int year);

  MeasurementSystems MesurementSystem();
  void SetMesurementSystem(MeasurementSystems system);
  bool IsImperial() { return MesurementSystem() == MeasurementSystems::Imperial; }
  DistanceUnits DistanceUnit() { return IsImperial() ? DistanceUnits::Feets : DistanceUnits::Meters; }

 private:
  void LeaveSystemTime();

  float skyHour = 0;
  int skyDay = 0;
  int skyMonth = 0;
  int skyYear = 0;
  /// `measureSystem` has been read from the preferences, or set.
  bool measureSystemInited = false;
  MeasurementSystems measureSystem = MeasurementSystems::Metric;
};

}  // namespace kv
