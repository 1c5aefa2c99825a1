#pragma once

#include <functional>
#include <string>

#include "engine/core/data.h"

namespace kv {

/// Starts the online platform. Ads, game services and analytics are used only after it.
class OnlineServices {
 public:
  /// Calls `done` later, on the main loop: with an empty text on success, otherwise with what failed.
  static void Initialize(std::string environment, std::function<void(const std::string& failure)> done);
};

/// Analytics events. They go to "analytics.jsonl" in the profile, one a line, and never leave the machine.
class Analytics {
 public:
  /// The online services have started.
  static bool IsAvailable();
  /// To be called only with the player's consent. Until then events are dropped.
  static void StartDataCollection();
  static void SendEvent(std::string_view name, const Data& parameters);
};

}  // namespace kv
