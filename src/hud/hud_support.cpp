/*
 * Gives the HUD's components the player's aircraft, the stored mode, a clock text and per-frame
 * steps, reading the current state on each call and caching nothing.
 */
#include "hud/hud_support.h"

#include "aircraft/kv_aircraft.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "session/game_manager.h"

namespace kv {

KVAircraft* PlayerAircraft() { return GameManager::instance ? GameManager::instance->aircraft.Get() : nullptr; }

KVInstrumentsManager& PlayerInstruments() { return *GameManager::instance->aircraft->instrumentsManager; }

std::string StoredGameMode() { return Preferences::GetString("GAME_MODE", "FREEFLIGHT"); }

std::string FlightClock(int totalMinutes) {
  if (totalMinutes < 60) return fmt::format("{} MIN", totalMinutes);
  return fmt::format("{:02}:{:02}", totalMinutes / 60, totalMinutes % 60);
}

float RunningRealDelta() { return Time::Delta() > 0 ? Time::UnscaledDelta() : 0; }

// Uses scaled time, so panels stop in a pause: 1920 wide at 0.02 s gives 38.4.
float SlideStep() { return Screen::Size().x * Time::Delta(); }

}  // namespace kv
