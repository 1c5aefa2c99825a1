#pragma once

#include "online/rooms/room_link.h"
#include "online/rooms/room_listener.h"

namespace kv {

/// A client of the room service. Requests return whether they could be made; their outcomes, and everything that
/// other players do, reach the listeners during `Poll`.
class RoomClient {
  /// Feeds the decoding packets of its own, without a socket.
  friend class RoomClientProbe;

 public:
  enum class State { Idle, Connecting, Ready, Joining, InRoom, Leaving };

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
  void HandleRoomMessage(ServerMessage message, PacketReader& packet);
  void EnterLobby(PacketReader& packet);
  void EnterRoom(PacketReader& packet);
  void RemovePlayer(PlayerId player);
  void RemoveObjectsOf(PlayerId owner);
  void ExitRoom(State next);
  void HandleClosed(const std::string& cause);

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
  /// Other players' objects, each with the stamp of its newest state.
  std::map<NetworkObjectId, std::optional<uint32_t>> remoteObjects_;
};

}  // namespace kv
