/*
 * Plays the server's side of one game connection in a polling loop. Each round drains the network
 * events, sends a heartbeat when due, gives the deriving class its turn through InRoom and flushes
 * what was queued. A received packet passes through Heard and then Answer, which handles the
 * greeting and the way in and out of the room. All of this happens on the thread that calls Serve,
 * and the state behind it has no lock.
 */
#include "kvtool/load/loopback_room_session.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "online/rooms/room_protocol.h"

namespace kv::tool {
namespace {

/// After a stall the session picks up where it was, rather than making up at once for all that it missed.
constexpr double kMostSecondsMadeUp = 0.05;

}  // namespace

LoopbackRoomSession::LoopbackRoomSession(uint16_t port, size_t maxPacketBytes) {
  ENetAddress loopback{0, port};
  enet_address_set_host_ip(&loopback, "127.0.0.1");
  host_ = MakeEnetHost(&loopback, 1, maxPacketBytes);
  if (!host_) throw std::runtime_error("no loopback port for a fake room server");
}

void LoopbackRoomSession::Serve(const std::stop_token& stop) {
  Clock::time_point last = Clock::now();
  while (!stop.stop_requested()) {
    ENetEvent event;
    while (enet_host_service(host_.get(), &event, 0) > 0) Handle(event);
    const Clock::time_point now = Clock::now();
    // A round that comes 300 ms after the last still passes only 0.05 to InRoom.
    const double seconds = std::min(std::chrono::duration<double>(now - last).count(), kMostSecondsMadeUp);
    last = now;
    // nextHeartbeat_ starts at the clock's epoch, so the first heartbeat goes out in the round in
    // which the game connects.
    if (peer_ && now >= nextHeartbeat_) {
      Send(writer_.Begin(ServerMessage::Heartbeat), Delivery::Unreliable);
      nextHeartbeat_ = now + kHeartbeatInterval;
    }
    if (peer_ && inRoom_) InRoom(now, seconds);
    // Otherwise this round's packets would wait in the queue for the next enet_host_service.
    enet_host_flush(host_.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // This raises no disconnect event on this side, so InRoomChanged isn't called for it.
  if (peer_) enet_peer_disconnect_now(peer_, 0);
}

void LoopbackRoomSession::Handle(const ENetEvent& event) {
  if (event.type == ENET_EVENT_TYPE_CONNECT) {
    peer_ = event.peer;
    ConfigureEnetPeer(*peer_);
  } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
    const EnetPacket packet(event.packet);
    PacketReader reader({packet->data, packet->dataLength});
    const auto message = reader.Read<ClientMessage>();
    Heard(message, reader);
    Answer(message, reader);
  } else {
    peer_ = nullptr;
    SetInRoom(false);
  }
}

void LoopbackRoomSession::Answer(ClientMessage message, PacketReader& packet) {
  if (message == ClientMessage::Hello) {
    Send(writer_.Begin(ServerMessage::Welcome));
  } else if (message == ClientMessage::JoinLobby) {
    Send(writer_.Begin(ServerMessage::LobbyJoined));
  } else if (message == ClientMessage::JoinRoom || message == ClientMessage::CreateRoom) {
    // EnterRoom runs before inRoom_ is set, so its answer is queued ahead of whatever InRoom
    // sends.
    EnterRoom(std::string(packet.ReadText()));
    SetInRoom(true);
  } else if (message == ClientMessage::LeaveRoom) {
    SetInRoom(false);
    Send(writer_.Begin(ServerMessage::RoomLeft));
  }
}

void LoopbackRoomSession::SetInRoom(bool in) {
  inRoom_ = in;
  InRoomChanged(in);
}

// The delivery's value doubles as the ENet channel. Without a peer nothing is sent.
void LoopbackRoomSession::Send(const PacketWriter& packet, Delivery delivery) {
  if (peer_) enet_peer_send(peer_, static_cast<enet_uint8>(delivery), MakeEnetPacket(packet.Bytes(), delivery).get());
}

}  // namespace kv::tool
