#pragma once

#include "kvtool/harness/harness.h"
#include "world/weather/weather_preset.h"

namespace kv::tool {

/// A place in the air and the conditions there, for pictures and drawing benchmarks.
struct PosedFlight {
  FlightChoice choice;
  /// From the chosen airport, in metres east, up and north.
  Vec3 offset{0};
  float heading = 0;  ///< degrees
  float speed = 55;   ///< m/s
  WeatherPreset weather = WeatherPreset::Cirrus;
  float hour = 10;

  /// Starts the flight and carries the aircraft to the place.
  void Start(Harness& game) const;
  /// Switches to these conditions without blending, and carries the aircraft level along its heading so that it
  /// reaches the place after `seconds`. Nobody flies it, so this says nothing about how it handles.
  void Arrive(Harness& game, double seconds) const;
};

/// A view of what each city is known for.
std::vector<PosedFlight> CityViews();

}  // namespace kv::tool
