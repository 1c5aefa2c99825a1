/*
 * Chooses the address of the room service: a configured server wins, and otherwise one server is
 * started on the lasting network object and reused by later calls.
 */
#include "multiplayer/local_room_host.h"

#include "online/rooms/room_network.h"

namespace kv {

std::optional<ServerAddress> LocalRoomHost::FindOrStartServer() {
  const OnlineSettings& settings = OnlineSettings::Current();
  if (!settings.server.empty()) return ServerAddress::Parse(settings.server);

  Object* network = RoomNetwork::Instance().Owner();
  LocalRoomHost* host = network->Get<LocalRoomHost>() ? network->Get<LocalRoomHost>() : network->Add<LocalRoomHost>();
  ServerAddress address{"127.0.0.1", settings.localRoomPort};
  if (!host->server_) {
    host->server_ =
        RoomServer::Start(address.host, address.port, [](std::string_view line) { LogInfo("[Rooms] {}", line); });
  }
  // The port the server reports replaces the configured one; when none could be started, the
  // configured port stays in the address.
  if (host->server_) address.port = host->server_->Port();
  return address;
}

}  // namespace kv
