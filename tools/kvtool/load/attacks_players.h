#pragma once

#include <atomic>
#include <optional>

#include "kvtool/load/attacks_watch.h"
#include "online/rooms/room_client.h"

namespace kv::tool {

/// The room that the well-behaved players fly in, and that attackers crowd.
inline constexpr std::string_view kCalmRoom = "calm";
/// What every client of the attacks gives as its application version.
inline constexpr std::string_view kAttackVersion = "attacks";

/// A room client that greets, joins `kCalmRoom` (making it if needs be) and, if asked, creates its object.
class RoomMember : protected RoomListener, protected RoomObjectListener {
 public:
  RoomMember(uint16_t port, std::string_view name, bool makeObject);

  bool InRoom() const { return client_.GetState() == RoomClient::State::InRoom; }
  bool HasObject() const { return object_.has_value(); }
  /// Nothing while it is connected.
  const std::optional<std::string>& Lost() const { return lost_; }
  /// Another player in the room, by name.
  std::optional<PlayerId> Find(std::string_view name) const;
  RoomClient& Client() { return client_; }
  const std::optional<NetworkObjectId>& Object() const { return object_; }

 protected:
  void OnServerReached() override { client_.JoinRoom(kCalmRoom); }
  void OnJoinRefused(RoomRefusal /*refusal*/) override { client_.CreateRoom(kCalmRoom, UINT8_MAX); }
  void OnCreateRefused(RoomRefusal /*refusal*/) override { client_.JoinRoom(kCalmRoom); }
  void OnRoomEntered(bool /*created*/) override;
  void OnServerUnreachable(std::string_view cause) override { lost_ = std::string(cause); }
  void OnServerLost(std::string_view cause) override { lost_ = std::string(cause); }

  RoomClient client_{*this, *this, RoomLink::Upkeep::Caller};
  std::optional<NetworkObjectId> object_;
  std::optional<std::string> lost_;
  bool makeObject_;
};

/// Polls members every few milliseconds until each is in the room with its object; false when the time runs out.
bool EnterAll(std::span<RoomMember* const> members, double limitSeconds);

/// A player who flies as the game does: states ten times a second and a numbered reliable call to its partner five
/// times a second. It writes down when the partner's states came and which of the partner's calls came in order.
class CalmPlayer : public RoomMember {
 public:
  CalmPlayer(uint16_t port, std::string_view name, std::string partner, const ServerWatch& watch);

  void Step(AttackClock::time_point now);

  /// Starts the figures afresh: no gap so far, counted from now.
  void ResetFigures(AttackClock::time_point now);
  /// The longest time without a state from the partner since the reset, the server's stopped time left out.
  AttackClock::duration WorstStateGap(AttackClock::time_point now) const;
  int32_t CallsSent() const { return callsSent_; }
  /// How many of the partner's calls numbered `from` to `to` (not included) didn't come, or came out of order.
  int64_t Missing(int32_t from, int32_t to) const;
  /// Whether a state of the partner's has come since this connection or the partner's last one began.
  bool HearsPartner() const { return hearsPartner_; }
  /// A call that comes after a gap counts as missing; the first from a partner's new connection doesn't.
  void PartnerReconnected() {
    lastCall_.reset();
    hearsPartner_ = false;
  }
  /// Sends calls from now on.
  void StartCalling() { calling_ = true; }
  /// Carries the numbering of calls on to a player's next connection.
  void TakeOver(const CalmPlayer& before);

 private:
  void OnCall(NetworkObjectId object, std::string_view name, std::span<const CallArgument> arguments) override;
  void OnState(NetworkObjectId object, uint32_t sentAt, std::span<const float> values) override;

  const std::string partner_;
  const ServerWatch& watch_;
  bool calling_ = false;
  AttackClock::time_point nextState_;
  AttackClock::time_point nextCall_;
  int32_t callsSent_ = 0;
  std::optional<int32_t> lastCall_;
  std::vector<bool> inOrder_;
  AttackClock::time_point lastState_;
  AttackClock::duration worstGap_{};
  bool hearsPartner_ = false;
};

/// A newcomer once a second: connects, greets and joins `kCalmRoom`, then leaves. It times each of them.
class JoinProbe {
 public:
  struct Join {
    AttackClock::time_point start;
    /// Connecting to in the room, the server's stopped time left out; the limit when it never got in.
    std::chrono::milliseconds took;
  };

  JoinProbe(uint16_t port, const ServerWatch& watch);
  ~JoinProbe();

  /// No newcomer starts while paused; one under way finishes.
  void Pause(bool paused) { paused_ = paused; }
  /// Every newcomer that started at `from` or later and has finished.
  std::vector<Join> JoinsFrom(AttackClock::time_point from) const;
  /// Waits for the newcomer under way, if any.
  void WaitForCurrent() const;

 private:
  void Probe(int number);

  const uint16_t port_;
  const ServerWatch& watch_;
  std::atomic<bool> paused_ = false;
  std::atomic<bool> probing_ = false;
  mutable std::mutex mutex_;
  std::vector<Join> joins_;
  std::jthread thread_;
};

}  // namespace kv::tool
