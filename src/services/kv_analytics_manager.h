#pragma once

#include <string_view>

namespace kv {

/// Where the game announces the start of each kind of flight. None of these events is collected.
class KVAnalyticsManager {
 public:
  static void SendAnalyticEventFreeFlight(std::string_view /*aircraft*/, int /*livery*/, std::string_view /*cityName*/,
                                          std::string_view /*airportName*/, std::string_view /*spawnPointName*/,
                                          float /*flightHour*/, float /*payload*/, std::string_view /*weather*/,
                                          float /*windSpeed*/, float /*windDegrees*/) {}
  static void SendAnalyticEventMission(std::string_view /*missionType*/, int /*missionNumber*/,
                                       std::string_view /*airplaneType*/, std::string_view /*missionTitle*/) {}
  static void SendAnalyticEventReplay(bool /*replayUsed*/) {}
  static void SendAnalyticEventMultiplayer(std::string_view /*aircraft*/, int /*livery*/, std::string_view /*cityName*/,
                                           std::string_view /*airportName*/, std::string_view /*spawnPointName*/,
                                           int /*numberOfPlayers*/) {}
};

}  // namespace kv
