#include "engine/platform/preferences.h"
#include "framework/kv_tools.h"
#include "services/kv_social.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr const char* kTotalKey = "TOTAL_FLIGHT_HOURS";
constexpr const char* kPendingKey = "CACHED_FLIGHT_HOURS";
/// Thirty years; only a damaged store holds more.
constexpr float kMostSeconds = 1e9f;

float StoredSeconds(const char* key) {
  const float seconds = Preferences::GetFloat(key, 0);
  return seconds > 0 ? std::min(seconds, kMostSeconds) : 0;
}

void RaiseTotal(float seconds) {
  if (!(seconds > StoredSeconds(kTotalKey))) return;
  Preferences::SetFloat(kTotalKey, seconds);
  Preferences::Save();
  KVTools::Social()->ReportScore(static_cast<int64_t>(StoredSeconds(kTotalKey)), KVLeaderBoardID::DEFAULT_HIGH_SCORE);
}

/// Clears the pending time and returns it. The save that raises the total then stores both at once.
float TakePending() {
  const float pending = StoredSeconds(kPendingKey);
  if (pending > 0) Preferences::SetFloat(kPendingKey, 0);
  return pending;
}

}  // namespace

void GameManager::MergePendingFlightHours() {
  flightHoursInitialized = true;
  RaiseTotal(StoredSeconds(kTotalKey) + TakePending());
}

float GameManager::FlightHours() {
  if (!flightHoursInitialized) MergePendingFlightHours();
  return StoredSeconds(kTotalKey);
}

void GameManager::SetFlightHours(float value) {
  RaiseTotal(std::exchange(flightHoursInitialized, true) ? value : value + TakePending());
}

float GameManager::CachedFlightHours() { return StoredSeconds(kPendingKey); }

void GameManager::SetCachedFlightHours(float value) {
  if (!flightHoursInitialized) MergePendingFlightHours();
  Preferences::SetFloat(kPendingKey, value);
  // This is the autosave, in mid-flight.
  Preferences::SaveInBackground();
}

float GameManager::ComputeFlightHours() {
  if (!instance) return 0;
  const float credited = std::exchange(instance->realFlightTime, 0);
  const float total = FlightHours();
  // What was autosaved is part of what is credited.
  TakePending();
  SetFlightHours(total + credited);
  return credited;
}

GameManager::PlayerRanks GameManager::PlayerRank() {
  const float hours = std::floor(FlightHours() / 3600);
  if (hours >= 35) return PlayerRanks::ACE;
  if (hours >= 20) return PlayerRanks::Commercial;
  return hours >= 10 ? PlayerRanks::Private : PlayerRanks::Student;
}

}  // namespace kv
