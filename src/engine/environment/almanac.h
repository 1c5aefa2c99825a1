#pragma once

#include <array>

#include "engine/core/fields.h"

namespace kv {

/// A date, and the time of day as the sun has it on average at the place.
struct DayCycle {
  float hour = 12;  ///< 0..24
  int day = 21;
  int month = 6;
  int year = 2020;

  /// Moves the clock on, through midnight and the ends of months.
  void Advance(float hours);
  void Describe(Fields& fields) { KV_FIELDS(hour, day, month, year); }
};

/// Where things stand in the sky, in the scene's axes.
struct Heavens {
  Vec3 sun{kUp};
  Vec3 moon{kDown};
  /// Turns a star's direction (y towards the celestial pole, z towards right ascension 0) into the scene.
  Quat stars{1, 0, 0, 0};
};

/// Works out the `Heavens`. The orbits are costly, so they are solved once for each date.
class Almanac {
 public:
  /// Degrees north and east.
  Heavens Observe(const DayCycle& cycle, float latitude, float longitude);
  /// The direction of a star as `Heavens::stars` takes it.
  static Vec3 StarDirection(float rightAscensionDegrees, float declinationDegrees);

 private:
  /// The Julian day at which the cached day starts; the directions are those at its start and its end.
  double midnight_ = 0;
  std::array<Vec3, 2> sun_;
  std::array<Vec3, 2> moon_;
};

}  // namespace kv
