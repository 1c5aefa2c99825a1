#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/data.h"
#include "online/rooms/packet.h"

namespace kv::tool {

/// A room server on loopback that serves one client soundly and then floods it. Flooders in the room send it valid
/// calls and states far faster than any room does, while one steady player calls and streams as a pilot does.
/// Everything it sends has the form that the protocol asks for.
class FloodingServer {
 public:
  struct Options {
    int flooders = 20;
    double callsPerSecond = 10'000;  ///< from all the flooders together
    double statesPerSecond = 10'000;
  };
  static constexpr PlayerId kClientPlayer = 1;
  /// Calls "FlapStateChanged" five times a second with a count that starts at 0, and streams ten times a second.
  static constexpr PlayerId kSteadyPlayer = 2;
  static constexpr PlayerId kFirstFlooder = 100;

  explicit FloodingServer(const Options& options);
  ~FloodingServer();

  uint16_t Port() const { return port_; }
  /// The flood goes on while the client is in the room, from now until `Stop`. Every player of the room stands at
  /// `position` (world, m).
  void Start(std::array<float, 3> position = {});
  void Stop() { flooding_ = false; }

  int64_t CallsSent() const { return callsSent_; }
  int64_t StatesSent() const { return statesSent_; }
  int32_t SteadyCallsSent() const { return steadyCalls_; }

 private:
  class Session;

  uint16_t port_ = 0;
  std::atomic<bool> flooding_ = false;
  std::atomic<int64_t> callsSent_ = 0;
  std::atomic<int64_t> statesSent_ = 0;
  std::atomic<int32_t> steadyCalls_ = 0;
  std::mutex mutex_;
  std::array<float, 3> position_{};
  std::unique_ptr<Session> session_;
  std::jthread thread_;
};

/// Floods one game in the in-process harness for `seconds` from a `FloodingServer`, with 10,000 calls and 10,000 states
/// a second, and says how the game bore it. Its "passed" says whether the game kept to every bound.
Data RunGameFlood(double seconds);

}  // namespace kv::tool
