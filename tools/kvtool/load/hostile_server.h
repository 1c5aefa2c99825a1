#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/core/data.h"
#include "online/rooms/packet.h"

namespace kv::tool {

/// Ways in which a room server may lie to a game in its room, or flood it.
enum class Hostility {
  OwnPlayerLeaves,   ///< Says once a second that the game's own player left, that its object went, and that it came
                     ///< back.
  UnreliableFlood,   ///< Sends room messages unacknowledged on the reliable channel, far faster than any game reads.
  OversizedMessage,  ///< Sends a reliable message larger than the game takes, and then a newcomer behind it.
  BrokenMessages,    ///< Sends messages about the friendly player that are cut short or run on past their end.
};
inline constexpr std::array kAllHostilities = {Hostility::OwnPlayerLeaves, Hostility::UnreliableFlood,
                                               Hostility::OversizedMessage, Hostility::BrokenMessages};
/// "own player leaves", ... as the JSON lines and `--attack` name them.
std::string_view HostilityName(Hostility hostility);
std::optional<Hostility> HostilityNamed(std::string_view name);

/// A room server on loopback that greets a game as ours does and seats it in a room beside one friendly player, who
/// streams and calls as a pilot does, 300 m above wherever the game's aircraft last said it was. Once told, it
/// misbehaves in one way, for as long as the game stays in the room.
class HostileServer {
 public:
  static constexpr PlayerId kClientPlayer = 1;
  static constexpr PlayerId kFriendlyPlayer = 2;
  static constexpr PlayerId kNewcomer = 3;
  static constexpr std::string_view kFriendlyName = "Friendly";
  static constexpr std::string_view kNewcomerName = "Newcomer";
  /// Above the largest message that a game takes.
  static constexpr size_t kOversizedBytes = 9000;
  static constexpr double kFloodPerSecond = 100'000;

  /// Port 0 takes a free one.
  explicit HostileServer(uint16_t port = 0);
  ~HostileServer();

  uint16_t Port() const { return port_; }
  void Start(Hostility hostility);
  void Stop() { started_ = false; }

  bool ClientInRoom() const { return clientInRoom_; }
  /// Since `Start`: the packets that the game sent, and how many of them were states.
  int64_t PacketsHeard() const { return packetsHeard_; }
  int64_t StatesHeard() const { return statesHeard_; }
  /// The hostile messages sent so far.
  int64_t HostileSent() const { return hostileSent_; }

 private:
  class Session;

  uint16_t port_ = 0;
  std::atomic<bool> started_ = false;
  std::atomic<Hostility> hostility_ = Hostility::OwnPlayerLeaves;
  std::atomic<bool> clientInRoom_ = false;
  std::atomic<int64_t> packetsHeard_ = 0;
  std::atomic<int64_t> statesHeard_ = 0;
  std::atomic<int64_t> hostileSent_ = 0;
  std::unique_ptr<Session> session_;
  std::jthread thread_;
};

/// A game at real time joins a `HostileServer` by its address, as `kvtool drive --realtime --server` would, meets the
/// friendly player there, and then bears the hostility for `seconds` (at least 12). Says how it bore it: the wall time
/// of its slowest second of game time, its packets a second to the server, what it logged, whether the friendly
/// player stayed, and whether it ended in the flight or the menu. Its "passed" says whether it bore it as it must.
Data RunHostility(Hostility hostility, double seconds);

}  // namespace kv::tool
