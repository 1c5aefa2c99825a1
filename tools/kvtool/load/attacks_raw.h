#pragma once

#include <enet/enet.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "online/rooms/packet.h"

namespace kv::tool {

/// A room client on ENet's own API, for attacks that need what the game's link hides: its socket, its sequence
/// numbers, and not giving up on a server that is silent for a while.
class RawRoomClient {
 public:
  explicit RawRoomClient(uint16_t serverPort);
  RawRoomClient(const RawRoomClient&) = delete;
  RawRoomClient& operator=(const RawRoomClient&) = delete;
  ~RawRoomClient();

  /// Connects, greets, takes the name and joins the room; false when that took longer than `limitSeconds`.
  bool Enter(std::string_view name, std::string_view room, double limitSeconds);
  /// Whether the handshake has finished.
  bool Connected() const { return connected_; }
  /// Whether this kind of message has come from the server.
  bool Heard(ServerMessage message) const { return heard_[static_cast<uint8_t>(message)]; }
  void SendReliable(PacketBytes bytes);
  void SendUnreliable(PacketBytes bytes);
  /// Sends what is queued and reads what has come, without waiting.
  void Service();

  /// Whether the server has closed the connection, or ENet gave it up.
  bool Lost() const { return lost_; }
  uint16_t LocalPort() const;
  ENetPeer& Peer() { return *peer_; }
  /// Sends a datagram of its own making from this client's socket to the server.
  void SendDatagram(std::span<const uint8_t> datagram);

 private:
  bool ServiceUntil(const std::function<bool()>& done, double limitSeconds);

  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
  bool lost_ = false;
  /// Each kind of message that has come from the server.
  std::bitset<256> heard_;
};

/// A datagram that holds `count` copies of one tiny reliable command on channel 0, as `peer` would send it.
std::vector<uint8_t> DuplicatesDatagram(const ENetPeer& peer, uint16_t reliableSequenceNumber, size_t count,
                                        size_t maxBytes);
/// A heartbeat as `peer` would send it, unsequenced on channel 1, but made and sent without servicing the peer, so
/// that nothing the server sent is acknowledged. It takes the peer's next unsequenced group.
std::vector<uint8_t> HeartbeatDatagram(ENetPeer& peer);
/// The first datagram of a handshake, asking for a connection with this id.
std::vector<uint8_t> ConnectDatagram(uint32_t connectId);

}  // namespace kv::tool
