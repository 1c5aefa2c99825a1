/*
 * Tracks what a killed game's store must still hold and compares it with the file. Values move
 * from `unsaved_` to `saved_` once a save is known, and seconds from `flying_` to `credited_`.
 * `Check` tests the store against these and starts the next round from what it found.
 */
#include "kvtool/robustness/progress_ledger.h"

#include <fmt/format.h>

#include <utility>

#include "engine/platform/preference_store.h"

namespace kv::tool {
namespace {

/// The store keeps seconds as floats, and the game adds them up as floats.
constexpr double kRounding = 0.5;  // s

Data AsData(const PreferenceValue* value) {
  if (!value) return {};
  return std::visit([](const auto& typed) { return Data(typed); }, *value);
}

double StoredSeconds(const PreferenceStore& store, const char* key) {
  const auto* seconds = store.Find(key) ? std::get_if<float>(store.Find(key)) : nullptr;
  return seconds ? *seconds : 0;
}

}  // namespace

void ProgressLedger::Expect(const std::string& key, const Data& value) {
  // A kill may now leave either value, so the old one is no longer demanded. `Saved` needs this
  // too, as `merge` would keep an entry already in `saved_`.
  saved_.erase(key);
  unsaved_.insert_or_assign(key, value);
}

void ProgressLedger::Saved() { saved_.merge(std::exchange(unsaved_, {})); }

void ProgressLedger::Credited() {
  credited_ += std::exchange(flying_, 0);
  Saved();
}

std::vector<std::string> ProgressLedger::Check(const std::string& file) {
  std::vector<std::string> losses;
  const PreferenceStore store(file);
  for (const auto& [key, value] : saved_) {
    const Data stored = AsData(store.Find(key));
    if (stored != value) losses.push_back(fmt::format("{} is {} and not {}", key, stored.Dump(), value.Dump()));
  }
  // What was asked after the last save may or may not have reached the file.
  for (const auto& [key, value] : unsaved_) {
    // A value found here must survive the next kill too; one not found is forgotten without
    // counting as a loss.
    if (AsData(store.Find(key)) == value) saved_.insert_or_assign(key, value);
  }
  unsaved_.clear();

  const double hours = StoredSeconds(store, "TOTAL_FLIGHT_HOURS") + StoredSeconds(store, "CACHED_FLIGHT_HOURS");
  const double credited = hours_ + credited_;
  // With 100 s at the last check, 50 credited, 30 flying and 170 stored, 10 s are lost.
  secondsLost_ = std::max(0.0, credited + flying_ - hours);
  if (hours < credited - kRounding)
    losses.push_back(fmt::format("the credited flight hours fell from {:.0f} s to {:.0f} s", credited, hours));
  if (secondsLost_ > kMostSecondsLost) {
    losses.push_back(fmt::format("{:.0f} s of the flight that was cut short are lost", secondsLost_));
  }
  hours_ = hours;
  credited_ = flying_ = 0;
  return losses;
}

}  // namespace kv::tool
