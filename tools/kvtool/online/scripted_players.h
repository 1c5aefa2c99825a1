#pragma once

#include <list>
#include <mutex>
#include <thread>

#include "engine/core/math.h"
#include "kvtool/harness/harness.h"
#include "online/rooms/room_client.h"

namespace kv::tool {

/// Another player, who flies a straight line.
struct ScriptedPlayer {
  std::string name;
  std::string aircraft = "air_grob";
  int livery = 0;
  int flag = 0;
  Vec3 position;  ///< world, m, at the moment they are added
  Vec3 velocity;  ///< m/s
  Quat rotation;
  std::string title = "Trainer";
};

/// Players for a game to meet: real clients of a room that exists, run by a thread of their own.
class ScriptedPlayers {
 public:
  ScriptedPlayers(ServerAddress server, std::string room);
  ~ScriptedPlayers();

  void Add(const ScriptedPlayer& player);
  /// Once they are in the room.
  void Call(std::string_view player, std::string_view name, const std::vector<CallArgument>& arguments);
  void Move(std::string_view player, Vec3 position);
  void Remove(std::string_view player);

 private:
  class Client;
  std::list<Client>::iterator Find(std::string_view player);

  ServerAddress server_;
  std::string room_;
  std::mutex mutex_;
  std::list<Client> clients_;
  std::jthread thread_;
};

/// From the menu of a realtime harness into the room of the stored city, and on until the flight has begun.
void EnterRoom(Harness& game);
/// How many other players' aircraft are near and being driven.
int CountProxies();

}  // namespace kv::tool
