#pragma once

#include <map>

#include "online/rooms/packet.h"

namespace kv {

/// A player of the room.
struct RoomPlayer {
  PlayerId id = 0;
  std::string name;
};

/// A visible room, as the lobby lists it.
struct RoomListing {
  std::string name;
  int playerCount = 0;
  int playerLimit = 0;
};

/// The room that a client is in.
struct RoomInfo {
  std::string name;
  int playerLimit = 0;
  bool visible = true;
  PlayerId localPlayer = 0;
  /// The master client: the player who has been in the room the longest.
  PlayerId master = 0;
  std::map<PlayerId, RoomPlayer> players;
};

/// The room service's reports about the connection, the room and its players.
class RoomListener {
 public:
  virtual ~RoomListener() = default;

  virtual void OnServerReached() {}
  virtual void OnServerUnreachable(std::string_view /*cause*/) {}
  /// A connection that had been made is gone. In a room, `OnRoomLeft` comes first.
  virtual void OnServerLost(std::string_view /*cause*/) {}
  virtual void OnLobbyEntered() {}
  virtual void OnRoomEntered(bool /*created*/) {}
  virtual void OnJoinRefused(RoomRefusal /*refusal*/) {}
  virtual void OnCreateRefused(RoomRefusal /*refusal*/) {}
  virtual void OnRoomLeft() {}
  virtual void OnPlayerArrived(const RoomPlayer& /*player*/) {}
  virtual void OnPlayerDeparted(const RoomPlayer& /*player*/) {}
  virtual void OnMasterChanged(PlayerId /*master*/) {}
};

/// The room service's reports about networked objects.
class RoomObjectListener {
 public:
  virtual ~RoomObjectListener() = default;

  /// Another player made an object, or had it when this client joined.
  virtual void OnObjectCreated(NetworkObjectId /*object*/, const NetworkObjectSpawn& /*spawn*/) {}
  /// Another player's object went: by their wish, with them, or because this client is out of the room.
  virtual void OnObjectDestroyed(NetworkObjectId /*object*/) {}
  virtual void OnCall(NetworkObjectId /*object*/, std::string_view /*name*/,
                      std::span<const CallArgument> /*arguments*/) {}
  /// Always newer than the state before. `sentAt` is in milliseconds on the sender's clock.
  virtual void OnState(NetworkObjectId /*object*/, uint32_t /*sentAt*/, std::span<const float> /*values*/) {}
};

}  // namespace kv
