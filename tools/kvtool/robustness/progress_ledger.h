#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/data.h"

namespace kv::tool {

/// What a profile's store must hold after the game is killed: every value that it is known to have saved, and the
/// flight hours it credited, less at most the last minute of the flight that was cut short.
class ProgressLedger {
 public:
  /// How much of a running flight a kill may take: the autosave's period, and the moment its write takes.
  static constexpr double kMostSecondsLost = 62;

  /// A value that the game was asked to keep, and that is not known to be saved yet.
  void Expect(const std::string& key, const Data& value);
  /// The scene changed, which saves what was asked before.
  void Saved();
  /// Seconds flown, on the game's clock, in the flight that is running now.
  void Flew(double seconds) { flying_ += seconds; }
  /// The flight was credited in full.
  void Credited();

  /// Reads the store after a kill. Returns what was lost, one line each; the store's hours become the new baseline.
  std::vector<std::string> Check(const std::string& file);

  /// Seconds of flight time that the last check found missing, at most `kMostSecondsLost` when nothing was lost.
  double SecondsLost() const { return secondsLost_; }
  double Hours() const { return hours_; }

 private:
  std::map<std::string, Data> saved_;
  std::map<std::string, Data> unsaved_;
  /// Total and pending flight time in the store at the last check, and what has been credited since; s.
  double hours_ = 0;
  double credited_ = 0;
  double flying_ = 0;  ///< s
  double secondsLost_ = 0;
};

}  // namespace kv::tool
