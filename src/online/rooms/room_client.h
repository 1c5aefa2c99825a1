#pragma once

#include "online/rate_limit.h"
#include "online/rooms/room_link.h"
#include "online/rooms/room_listener.h"

namespace kv {

/// A client of the room service. Requests return whether they could be made; their outcomes, and everything that
/// other players do, reach the listeners during `Poll`.
///
/// It trusts neither the server nor the peers to send at a sane rate. One `Poll` hands on at most
/// `kMaxMessagesPerPoll` reports and calls, the rest waiting in order for the next, and at most one state per object:
/// the newest. A player's calls beyond what any pilot makes are dropped, and the first drop of a flood is logged. What
/// the client holds unread stays under the link's bounds.
///
/// Nor does it believe the server. A message is acted on only when it is read whole and exactly and could be true: the
/// server can't tell this client that its own player left, nor that its own object went. The rest is ignored, and
/// logged at most once a second for each fault.
class RoomClient {
  /// Feeds the decoding packets of its own, without a socket.
  friend class RoomClientProbe;

 public:
  enum class State { Idle, Connecting, Ready, Joining, InRoom, Leaving };

  /// A frame's worth of reports and calls. Joining a full room takes some 800, so a few frames.
  static constexpr int kMaxMessagesPerPoll = 256;
  /// What a player may call, steadily and in a burst. A pilot makes a handful of calls a second, and a few dozen as
  /// their aircraft starts or crashes, one for each light, leg and engine; the rate is what our server lets one
  /// player call another, so that it never drops what a server of ours passed on. A frame that stalls for seconds
  /// judges all that came meanwhile at once, so the burst is ample.
  static constexpr double kCallsPerSecond = 50;
  static constexpr double kCallBurst = 200;
  /// The server passes on at most one state per object in each of its 50 batches a second.
  static constexpr int kMaxStatesPerSecond = 100;
  /// A flood is over once nothing has had to be dropped for this long; the next one is logged again.
  static constexpr std::chrono::seconds kFloodQuiet{10};

  RoomClient(RoomListener& listener, RoomObjectListener& objectListener,
             RoomLink::Upkeep upkeep = RoomLink::Upkeep::OwnThread);

  /// Only clients that give the same version string meet.
  bool Connect(const ServerAddress& server, std::string_view applicationVersion);
  bool JoinLobby();
  /// Other players learn the name when this client next joins a room.
  void SetPlayerName(std::string_view name);
  bool JoinRoom(std::string_view name);
  bool CreateRoom(std::string_view name, uint8_t playerLimit);
  bool LeaveRoom();
  /// For the master client: whether the lobby lists the room.
  bool SetRoomVisible(bool visible);

  std::optional<NetworkObjectId> CreateObject(const NetworkObjectSpawn& spawn);
  bool DestroyObject(NetworkObjectId object);
  /// Reliable and ordered. It runs on the target's copy of `object`, which must be this client's own.
  bool Call(NetworkObjectId object, PlayerId target, std::string_view name, std::span<const CallArgument> arguments);
  /// Unreliable; the newest wins.
  bool SendState(NetworkObjectId object, std::span<const float> values);

  /// While held, reports wait in order and the state stream is dropped. The connection stays alive.
  void HoldMessages(bool hold) { holding_ = hold; }
  void Poll();

  State GetState() const { return state_; }
  /// The memory that holds what has arrived and not been handed on yet.
  size_t HeldBytes() const;
  bool IsMaster() const { return state_ == State::InRoom && room_.master == room_.localPlayer; }
  const RoomInfo& Room() const { return room_; }
  const std::string& PlayerName() const { return playerName_; }
  /// The visible rooms at the time of the last `JoinLobby`.
  const std::vector<RoomListing>& Listings() const { return listings_; }
  /// The clock that stamps this process's states, in milliseconds.
  static uint32_t StreamClock();

 private:
  template <class... Values>
  bool Request(ClientMessage message, const Values&... values);
  bool Owns(NetworkObjectId object) const;

  void DispatchReliable();
  void DispatchStates();
  void HandleSessionMessage(ServerMessage message, PacketReader& packet);
  /// False for a call that was not handed on.
  bool HandleRoomMessage(ServerMessage message, PacketReader& packet);
  void EnterLobby(PacketReader& packet);
  void EnterRoom(PacketReader& packet);
  void RemovePlayer(PlayerId player);
  void RemoveObjectsOf(PlayerId owner);
  void ExitRoom(State next);
  void HandleClosed(const std::string& cause);
  /// False, after a refusal, unless the message was read to its last byte.
  bool Whole(ServerMessage message, const PacketReader& packet);
  /// Logs that a message was ignored because it can't be sound or true: each fault at most once a second, with the
  /// count of those that went unlogged, so that a server can't fill the log.
  void Refuse(ServerMessage message, std::string_view fault);
  bool CallAllowed(PlayerId caller);
  void NoteFlood(PlayerId sender, std::string_view what);

  /// Another player's object, as its stream stands.
  struct RemoteObject {
    /// The stamp of its newest state.
    std::optional<uint32_t> sentAt;
    /// Newer than the one handed on last, and due to be handed on.
    bool fresh = false;
    StateValues newest;
    /// The states that have come in the present second of the sender's clock.
    uint32_t secondStart = 0;
    int statesThisSecond = 0;
  };

  RoomListener& listener_;
  RoomObjectListener& objectListener_;
  RoomLink::Upkeep upkeep_;
  std::optional<RoomLink> link_;
  RoomInbox inbox_;
  PacketWriter writer_;
  State state_ = State::Idle;
  bool holding_ = false;
  std::string playerName_;
  std::vector<RoomListing> listings_;
  RoomInfo room_;
  std::array<bool, kMaxObjectsPerPlayer> slotInUse_{};
  std::map<NetworkObjectId, RemoteObject> remoteObjects_;
  /// Every caller's allowance, in the present room.
  std::map<PlayerId, RateLimit> callAllowances_;
  RateLimit::Clock::time_point pollTime_;
  std::optional<RateLimit::Clock::time_point> lastDrop_;
  struct Refusals {
    RateLimit::Clock::time_point logged;
    int unlogged = 0;
  };
  /// By message and fault, which is always a literal.
  std::map<std::pair<ServerMessage, std::string_view>, Refusals> refusals_;
};

}  // namespace kv
