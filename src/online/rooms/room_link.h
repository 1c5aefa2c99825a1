#pragma once

#include <memory>
#include <optional>

#include "online/online_settings.h"
#include "online/rooms/packet.h"

namespace kv {

/// What has arrived over a link and not been read yet. Each packet is stored behind its 16-bit length.
struct RoomInbox {
  std::vector<uint8_t> reliable;
  std::vector<uint8_t> unreliable;
  /// Why the link has closed, once it has.
  std::optional<std::string> closed;
};

/// One connection to a room server, as packets in and out.
class RoomLink {
 public:
  /// Who keeps the connection going between calls to `Exchange`.
  enum class Upkeep {
    OwnThread,  ///< It stays alive however long the caller is busy.
    Caller,     ///< For tools that hold hundreds of links and call often.
  };

  RoomLink(ServerAddress server, Upkeep upkeep);
  ~RoomLink();

  /// Packets sent before the server has answered wait for it.
  void SendReliable(PacketBytes packet);
  void SendUnreliable(PacketBytes packet);
  /// Sends what is queued and appends what has arrived to `inbox`. Never waits.
  void Exchange(RoomInbox& inbox);

 private:
  class Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace kv
