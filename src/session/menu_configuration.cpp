/*
 * Answers what hour and date a flight gets and which units it uses. The sky starts from defaults
 * until a setter is called; the units are read from the preferences on first use and written back
 * on change.
 */
#include "session/menu_configuration.h"

#include <utility>

#include "engine/platform/preferences.h"

namespace kv {
namespace {

constexpr float kDefaultHour = 10;
constexpr const char* kMeasurementKey = "OPTIONS_UNIT_MEASUREMENT";

}  // namespace

float MenuConfiguration::SkyHour() const { return UseSystemTime ? kDefaultHour : skyHour; }

void MenuConfiguration::SetSkyHour(float hour) {
  LeaveSystemTime();
  skyHour = hour == 24 ? 0 : hour;
}

void MenuConfiguration::SetSkyDay(int day) {
  LeaveSystemTime();
  skyDay = day;
}

void MenuConfiguration::SetSkyMonth(int month) {
  LeaveSystemTime();
  skyMonth = month;
}

void MenuConfiguration::SetSkyYear(int year) {
  LeaveSystemTime();
  skyYear = year;
}

MenuConfiguration::MeasurementSystems MenuConfiguration::MesurementSystem() {
  // The exchange sets the flag while testing it, so the preferences are read once at most. A
  // missing key counts as 1, Imperial.
  if (!std::exchange(measureSystemInited, true)) {
    measureSystem =
        Preferences::GetInt(kMeasurementKey, 1) == 0 ? MeasurementSystems::Metric : MeasurementSystems::Imperial;
  }
  return measureSystem;
}

void MenuConfiguration::SetMesurementSystem(MeasurementSystems system) {
  measureSystem = system;
  measureSystemInited = true;
  Preferences::SetInt(kMeasurementKey, static_cast<int>(system));
}

void MenuConfiguration::LeaveSystemTime() {
  // The flag must fall last: while it is true the getters give ten o'clock and today, afterwards
  // they would give the fields' zeros.
  skyHour = SkyHour();
  skyDay = SkyDay();
  skyMonth = SkyMonth();
  skyYear = SkyYear();
  UseSystemTime = false;
}

}  // namespace kv
