#include "server/room_server.h"

#include <fmt/format.h>

#include <thread>

#include "online/rooms/enet_transport.h"
#include "server/rate_limit.h"
#include "server/room_service.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxConnections = 1024;
/// ENet discards anything longer unread. Between this and the protocol's limit the sender is told by being dropped.
constexpr size_t kMaxReceivedPacketBytes = 4096;
/// The burst lets a client greet every player of a full room at once, as it does after a long scene load.
constexpr double kPacketsPerSecond = 100;
constexpr double kPacketBurst = 600;
constexpr size_t kMaxQueuedPacketsPerClient = 20000;
/// ENet visits every peer whenever it is serviced, so doing that for each datagram would cost far more than this wait.
constexpr std::chrono::milliseconds kServiceInterval{5};
constexpr std::chrono::milliseconds kStateFlushInterval{20};

std::string AddressText(const ENetAddress& address) {
  std::array<char, 64> host{};
  enet_address_get_host_ip(&address, host.data(), host.size());
  return fmt::format("{}:{}", host.data(), address.port);
}

class EnetRoomServer final : public RoomServer, private RoomTransport {
 public:
  EnetRoomServer(EnetHost host, const ServerLog& log)
      : host_(std::move(host)),
        port_(host_->address.port),
        log_(log),
        service_(*this, log),
        thread_([this](const std::stop_token& stop) { Run(stop); }) {}

  uint16_t Port() const override { return port_; }

 private:
  struct Connection {
    Clock::time_point opened;
    Clock::time_point lastHeard;
    RateLimit rate{kPacketsPerSecond, kPacketBurst};
  };

  void Run(const std::stop_token& stop) {
    Clock::time_point nextFlush;
    Clock::time_point nextHeartbeat;
    while (!stop.stop_requested()) {
      const Clock::time_point now = Clock::now();
      ReceiveAll(now);
      if (now >= nextFlush) {
        service_.FlushStates();
        nextFlush = now + kStateFlushInterval;
      }
      if (now >= nextHeartbeat) {
        CheckConnections(now);
        nextHeartbeat = now + kHeartbeatInterval;
      }
      enet_host_flush(host_.get());
      std::this_thread::sleep_until(now + kServiceInterval);
    }
    for (const auto& [id, connection] : connections_) enet_peer_disconnect_now(&Peer(id), 0);
  }

  void ReceiveAll(Clock::time_point now) {
    // Bounded, so that a flood can't keep the states and heartbeats from going out.
    constexpr int kMaxEventsPerRound = 4096;
    ENetEvent event;
    for (int count = 0; count < kMaxEventsPerRound && enet_host_service(host_.get(), &event, 0) > 0; ++count) {
      const ConnectionId id = event.peer->incomingPeerID;
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        ConfigureEnetPeer(*event.peer);
        connections_.insert_or_assign(id, Connection{now, now});
        service_.Connect(id, AddressText(event.peer->address));
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        Receive(id, *EnetPacket(event.packet), now);
      } else if (connections_.erase(id) > 0) {
        service_.Disconnect(id, "disconnected");
      }
    }
  }

  void Receive(ConnectionId id, const ENetPacket& packet, Clock::time_point now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    found->second.lastHeard = now;
    if (!found->second.rate.Allow(now)) return Drop(id, "too many packets");
    if (const auto offence = service_.Receive(id, {packet.data, packet.dataLength})) Drop(id, *offence);
  }

  void CheckConnections(Clock::time_point now) {
    constexpr std::array kHeartbeat = {static_cast<uint8_t>(ServerMessage::Heartbeat)};
    for (auto next = connections_.begin(); next != connections_.end();) {
      const auto [id, connection] = *next++;
      if (now - connection.lastHeard > kSilenceLimit) {
        Drop(id, "timed out");
      } else if (!service_.HasGreeted(id) && now - connection.opened > kSilenceLimit) {
        Drop(id, "no greeting");
      } else if (enet_list_size(&Peer(id).outgoingCommands) > kMaxQueuedPacketsPerClient) {
        Drop(id, "does not keep up");
      } else {
        SendUnreliable({&id, 1}, kHeartbeat);
      }
    }
  }

  void Drop(ConnectionId id, std::string_view cause) {
    log_(fmt::format("dropped {}: {}", AddressText(Peer(id).address), cause));
    enet_peer_disconnect_now(&Peer(id), 0);
    connections_.erase(id);
    service_.Disconnect(id, cause);
  }

  void SendReliable(std::span<const ConnectionId> receivers, PacketBytes packet) override {
    Send(receivers, packet, Delivery::Reliable);
  }
  void SendUnreliable(std::span<const ConnectionId> receivers, PacketBytes packet) override {
    Send(receivers, packet, Delivery::Unreliable);
  }
  void Send(std::span<const ConnectionId> receivers, PacketBytes bytes, Delivery delivery) {
    const EnetPacket packet = MakeEnetPacket(bytes, delivery);
    for (const ConnectionId id : receivers) enet_peer_send(&Peer(id), static_cast<enet_uint8>(delivery), packet.get());
  }

  ENetPeer& Peer(ConnectionId id) { return host_->peers[id]; }

  EnetHost host_;
  const uint16_t port_;
  ServerLog log_;
  RoomService service_;
  std::map<ConnectionId, Connection> connections_;
  std::jthread thread_;
};

}  // namespace

std::unique_ptr<RoomServer> RoomServer::Start(const std::string& address, uint16_t port, const ServerLog& log) {
  ENetAddress bound{0, port};
  if (enet_address_set_host(&bound, address.c_str()) != 0) return nullptr;
  EnetHost host = MakeEnetHost(&bound, kMaxConnections, kMaxReceivedPacketBytes);
  if (!host) return nullptr;
  return std::make_unique<EnetRoomServer>(std::move(host), log);
}

}  // namespace kv
