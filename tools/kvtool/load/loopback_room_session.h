#pragma once

#include <chrono>
#include <stop_token>
#include <string>

#include "online/rooms/enet_transport.h"
#include "online/rooms/packet.h"

namespace kv::tool {

/// The server's end of one connection of a fake room server on loopback, run on a thread of its own. It greets a game
/// as ours does, lets it into the room it asks for, keeps the heartbeat, and leaves what happens in the room to the
/// fake that derives from it.
class LoopbackRoomSession {
 public:
  using Clock = std::chrono::steady_clock;

  /// Port 0 takes a free one. `maxPacketBytes` bounds what it takes, and what it may send.
  LoopbackRoomSession(uint16_t port, size_t maxPacketBytes);
  virtual ~LoopbackRoomSession() = default;
  LoopbackRoomSession(const LoopbackRoomSession&) = delete;
  LoopbackRoomSession& operator=(const LoopbackRoomSession&) = delete;

  uint16_t Port() const { return host_->address.port; }
  /// Serves until asked to stop, about once a millisecond.
  void Serve(const std::stop_token& stop);

 protected:
  /// The game asked for this room: send it `RoomJoined` and whoever is there.
  virtual void EnterRoom(const std::string& room) = 0;
  /// Each round while the game is in the room; `seconds` since the last, at most a few hundredths.
  virtual void InRoom(Clock::time_point now, double seconds) = 0;
  /// Every packet of the game's, before the session answers it.
  virtual void Heard(ClientMessage /*message*/, PacketReader& /*packet*/) {}
  /// The game came into the room, or left it or the server.
  virtual void InRoomChanged(bool /*in*/) {}

  void SetInRoom(bool in);
  void Send(const PacketWriter& packet, Delivery delivery = Delivery::Reliable);

  ENetPeer* peer_ = nullptr;
  PacketWriter writer_;

 private:
  void Handle(const ENetEvent& event);
  void Answer(ClientMessage message, PacketReader& packet);

  EnetHost host_;
  bool inRoom_ = false;
  Clock::time_point nextHeartbeat_;
};

}  // namespace kv::tool
