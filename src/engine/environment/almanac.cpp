#include "engine/environment/almanac.h"

#include <libnova/julian_day.h>
#include <libnova/lunar.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include <algorithm>

namespace kv {
namespace {

constexpr float kHoursPerDay = 24;
constexpr float kDegreesPerHour = 15;
/// Leaves out the terms of the moon's orbit that no eye could tell.
constexpr double kMoonPrecision = 1e-4;

double JulianDay(const DayCycle& cycle) {
  ln_date date{cycle.year, std::clamp(cycle.month, 1, 12), cycle.day, 0, 0, 0};
  return ln_get_julian_day(&date);
}

Vec3 Direction(const ln_equ_posn& place) {
  return Almanac::StarDirection(static_cast<float>(place.ra), static_cast<float>(place.dec));
}

}  // namespace

void DayCycle::Advance(float hours) {
  hour += hours;
  if (hour >= 0 && hour <= kHoursPerDay) return;
  const float days = std::floor(hour / kHoursPerDay);
  hour -= days * kHoursPerDay;
  ln_date date{};
  ln_get_date(JulianDay(*this) + days + 0.5, &date);
  day = date.days;
  month = date.months;
  year = date.years;
}

Vec3 Almanac::StarDirection(float rightAscensionDegrees, float declinationDegrees) {
  // Right ascension grows eastwards, which is towards -x for one who faces +z, the meridian.
  return Euler(-declinationDegrees, -rightAscensionDegrees, 0) * kForward;
}

Heavens Almanac::Observe(const DayCycle& cycle, float latitude, float longitude) {
  const double midnight = JulianDay(cycle) - longitude / (kDegreesPerHour * kHoursPerDay);
  if (midnight != midnight_) {
    midnight_ = midnight;
    for (int end = 0; end < 2; ++end) {
      ln_equ_posn place{};
      ln_get_solar_equ_coords(midnight + end, &place);
      sun_[end] = Direction(place);
      ln_get_lunar_equ_coords_prec(midnight + end, &place, kMoonPrecision);
      moon_[end] = Direction(place);
    }
  }

  const float share = cycle.hour / kHoursPerDay;
  const auto meridian = static_cast<float>(ln_get_mean_sidereal_time(midnight + share) * kDegreesPerHour) + longitude;
  // At the pole the meridian lies to the south; further down, the sky's axis leans to the north.
  const Quat stars = AngleAxis(90 - latitude, kRight) * AngleAxis(180 + meridian, kUp);
  return {stars * Normalized(Lerp(sun_[0], sun_[1], share)), stars * Normalized(Lerp(moon_[0], moon_[1], share)),
          stars};
}

}  // namespace kv
