#pragma once

#include "engine/scene/component.h"
#include "online/online_settings.h"
#include "server/room_server.h"

namespace kv {

/// Hosts the room service inside the game, for as long as the game runs, when no server is set.
class LocalRoomHost : public Component {
 public:
  /// Where to connect: the server that is set, or else loopback, where this starts the service unless another copy of
  /// the game has it running. Nothing when the setting is no address.
  static std::optional<ServerAddress> FindOrStartServer();

 private:
  std::unique_ptr<RoomServer> server_;
};

}  // namespace kv
