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

  /// Past this many bytes of reliable messages unread, here and in the reader's inbox together, the link closes: the
  /// server sends far more than any room needs, and dropping some would leave the room out of step. The join of a
  /// full room is some 40 kB.
  static constexpr size_t kMaxUnreadReliableBytes = 4 << 20;
  /// Past this many bytes of states unread, the older ones go: only the newest are worth playing. A frame's share of
  /// a full room's streams is a few kB.
  static constexpr size_t kMaxUnreadStateBytes = 256 << 10;

  RoomLink(ServerAddress server, Upkeep upkeep);
  ~RoomLink();

  /// Packets sent before the server has answered wait for it.
  void SendReliable(PacketBytes packet);
  void SendUnreliable(PacketBytes packet);
  /// Sends what is queued and appends what has arrived to `inbox`. Never waits.
  void Exchange(RoomInbox& inbox);
  /// The memory that holds what has arrived and not been exchanged yet.
  size_t HeldBytes() const;

 private:
  class Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace kv
