#pragma once

namespace kv {

/// The unit factors of every display and message. The first two are rounded, and the whole game agrees on that.
struct KVConversions {
  static constexpr float MetersPerSecondToKnots = 1.94f;
  static constexpr float MetersToFeet = 3.28f;
  static constexpr float MetersPerSecondToKMH = 3.6f;
  static constexpr float MetersPerSecondToMPH = 2.23694f;
  static constexpr float FeetToMeters = 0.3048f;
  static constexpr float FeetPerMinuteToMPS = 0.00508f;
  static constexpr float KnotsToKMH = 1.852f;
  static constexpr float KnotsToMetersPerMinute = 30.8667f;
  static constexpr float MetersToMiles = 0.000621371f;
  static constexpr float MphToKmh = 1.60934f;
  static constexpr float KmhToMph = 0.621371f;
};

}  // namespace kv
