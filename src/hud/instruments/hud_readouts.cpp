/*
 * Writes the aircraft's instrument values and the flight times as lines of text. The header
 * redraws itself at most ten times a second, while the flight hours change only when
 * updateFlightHours is called.
 */
#include "hud/instruments/hud_readouts.h"

#include "aircraft/kv_aircraft.h"
#include "engine/ui/text.h"
#include "hud/hud_support.h"
#include "session/game_manager.h"

namespace kv {

void HUDHeaderInfo::OnUpdate() {
  sinceRefresh_ += Time::Delta();
  // The wait starts out full, so the numbers appear on the first update that has an aircraft.
  if (!aircraft || sinceRefresh_ < kPeriod) return;
  sinceRefresh_ = 0;
  const KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  if (GameManager::MenuConfigs.IsImperial()) {
    textAltitude->Format("{} ft", static_cast<int>(instruments.GetAltitudeFeet(false)));
    textSpeed->Format("{} mph", static_cast<int>(instruments.GetAirspeedMPH()));
  } else {
    textAltitude->Format("{} m", static_cast<int>(instruments.GetAltitudeMeters(false)));
    textSpeed->Format("{} km/h", static_cast<int>(instruments.GetAirspeedKMH()));
  }
  textRpm->Format("{} rpm", static_cast<int>(instruments.GetEngineRPM()));
}

void HUDShowFlightHours::updateFlightHours(float totalHours, float timeOfThisFlight) const {
  // The flight's time is saved about once a minute, a little short of the whole one.
  constexpr float kAllowanceSeconds = 10;
  // Only this flight gets the allowance: 55 s counts as 65 and so passes the minute.
  textHours->Format("FLIGHT HOURS TOTAL: {}  IN THIS FLIGHT: {}", FlightClock(WholeMinutes(totalHours)),
                    FlightClock(WholeMinutes(timeOfThisFlight + kAllowanceSeconds)));
}

}  // namespace kv
