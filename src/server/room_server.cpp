#include "server/room_server.h"

#include <fmt/format.h>

#include <optional>
#include <thread>

#include "online/rooms/enet_transport.h"
#include "server/datagram_guard.h"
#include "server/room_service.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxConnections = 1024;
/// ENet discards anything longer unread. Between this and the protocol's limit the sender is told by being dropped.
constexpr size_t kMaxReceivedPacketBytes = 4096;
/// ENet visits every peer whenever it is serviced, so doing that for each datagram would cost far more than this wait.
constexpr std::chrono::milliseconds kServiceInterval{5};
/// However much arrives, a round goes on to the states, the heartbeats and the checks after this long.
constexpr std::chrono::milliseconds kReceiveBudget{10};
constexpr std::chrono::milliseconds kStateFlushInterval{20};
constexpr std::chrono::milliseconds kCheckInterval{100};
/// What may wait for one client, sent or not, before it counts as not keeping up. A fan-in of eighty clients at their
/// limit for calls to one player stays below it.
constexpr size_t kMaxQueuedBytes = 4 << 20;
/// A client that has let this much pile up and said nothing, not even an acknowledgement, for this long has stopped
/// reading; waiting for the silence limit would let its queue grow for seconds more.
constexpr size_t kStoppedReadingBytes = 64 << 10;
constexpr std::chrono::seconds kStoppedReadingSilence{2};
/// A round that takes this long, from its start to the next one's, is logged.
constexpr std::chrono::milliseconds kLongRound{50};
constexpr std::chrono::seconds kLongRoundLogInterval{1};
/// A round this late, or one in which the socket overflowed, is the server's own fault: what its clients seemed not to
/// do until then is not held against them.
constexpr std::chrono::milliseconds kLateRound{250};

/// Walks the peer's queues, but no further than it takes to know that they hold too much, so that a client that never
/// acknowledges costs no more to look at than one that does.
size_t QueuedBytes(ENetPeer& peer) {
  size_t bytes = 0;
  for (ENetList* list : {&peer.outgoingCommands, &peer.sentReliableCommands, &peer.sentUnreliableCommands}) {
    for (ENetListIterator at = enet_list_begin(list); at != enet_list_end(list) && bytes <= kMaxQueuedBytes;
         at = enet_list_next(at)) {
      bytes += sizeof(ENetOutgoingCommand) + reinterpret_cast<const ENetOutgoingCommand*>(at)->fragmentLength;
    }
  }
  return bytes;
}

int Ms(Clock::duration duration) { return static_cast<int>(duration / std::chrono::milliseconds(1)); }

class EnetRoomServer final : public RoomServer, private RoomTransport {
 public:
  EnetRoomServer(EnetHost host, const ServerLog& log)
      : host_(std::move(host)),
        port_(host_->address.port),
        log_(log),
        guard_(*host_, log),
        service_(*this, log),
        thread_([this](const std::stop_token& stop) { Run(stop); }) {}

  uint16_t Port() const override { return port_; }

 private:
  struct Connection {
    Clock::time_point opened;
    /// The sequence number of the last reliable packet handed on from the ordered channel.
    uint16_t reliableReceived = 0;
    /// Since when something sent to it has waited for its acknowledgement, as the checks saw it.
    std::optional<Clock::time_point> awaitingSince{};
  };

  void Run(const std::stop_token& stop) {
    guard_.Install();
    Clock::time_point nextFlush;
    Clock::time_point nextCheck;
    Clock::time_point nextHeartbeat;
    std::optional<Clock::time_point> previousStart;
    while (!stop.stop_requested()) {
      const Clock::time_point start = Clock::now();
      if (previousStart) TimeRound(start - *previousStart, start);
      previousStart = start;
      service_.Relay();
      const bool caughtUp = ReceiveUntil(start + kReceiveBudget);
      const Clock::time_point now = Clock::now();
      if (guard_.SocketOverflowed()) guard_.Excuse(now);
      if (now >= nextFlush) {
        service_.FlushStates();
        nextFlush = now + kStateFlushInterval;
      }
      if (now >= nextCheck) {
        guard_.Check(now, caughtUp);
        DropOffenders();
        CheckConnections(now, caughtUp);
        nextCheck = now + kCheckInterval;
      }
      if (now >= nextHeartbeat) {
        SendHeartbeats();
        nextHeartbeat = now + kHeartbeatInterval;
      }
      const Clock::time_point sending = Clock::now();
      enet_host_flush(host_.get());
      lastRound_ = {now - start, sending - now, Clock::now() - sending};
      if (caughtUp) std::this_thread::sleep_until(start + kServiceInterval);
    }
    for (const auto& [id, connection] : connections_) enet_peer_disconnect_now(&Peer(id), 0);
    log_(fmt::format("longest round {} ms", Ms(longestRound_)));
  }

  /// Logs a round that ran long, at most once a second with the longest since, and excuses the clients for a late one.
  void TimeRound(Clock::duration took, Clock::time_point now) {
    longestRound_ = std::max(longestRound_, took);
    if (took >= kLateRound) guard_.Excuse(now);
    if (took < kLongRound) return;
    if (took > longRound_) {
      longRound_ = took;
      longRoundParts_ = lastRound_;
    }
    if (now < nextLongRoundLog_) return;
    log_(fmt::format("a round took {} ms: reading {}, states and checks {}, sending {}", Ms(longRound_),
                     Ms(longRoundParts_.reading), Ms(longRoundParts_.checking), Ms(longRoundParts_.sending)));
    longRound_ = {};
    nextLongRoundLog_ = now + kLongRoundLogInterval;
  }

  /// Whether it read everything that had arrived before the time ran out.
  bool ReceiveUntil(Clock::time_point deadline) {
    ENetEvent event;
    while (Clock::now() < deadline) {
      // ENet reads a few hundred datagrams at a time, so having nothing to hand on does not mean that it read all; the
      // rest waits for the next round, which sends what this one made to go out first.
      if (enet_host_service(host_.get(), &event, 0) <= 0) return !guard_.Unread();
      const ConnectionId id = event.peer->incomingPeerID;
      const Clock::time_point now = Clock::now();
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        ConfigureEnetPeer(*event.peer);
        connections_.insert_or_assign(id, Connection{now});
        guard_.Open(id, now);
        service_.Connect(id, AddressText(event.peer->address));
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        Receive(id, event.channelID, *EnetPacket(event.packet), now);
      } else if (connections_.erase(id) > 0) {
        guard_.Close(id);
        service_.Disconnect(id, "disconnected");
      }
      DropOffenders();
    }
    return false;
  }

  void Receive(ConnectionId id, uint8_t channel, const ENetPacket& packet, Clock::time_point now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    // ENet hands on a channel's reliable packets one for each sequence number, in order.
    const bool ordered =
        channel == static_cast<uint8_t>(Delivery::Reliable) && (packet.flags & ENET_PACKET_FLAG_RELIABLE) != 0;
    const Clock::time_point arrived = ordered ? guard_.ReliableArrival(id, ++found->second.reliableReceived, now) : now;
    if (guard_.Offence(id)) return;
    if (const auto offence = service_.Receive(id, {packet.data, packet.dataLength}, arrived)) Drop(id, *offence);
  }

  void DropOffenders() {
    for (const uint32_t id : guard_.TakeOffenders()) {
      if (connections_.contains(id)) Drop(id, *guard_.Offence(id));
    }
  }

  /// Silence is judged only when the server has read all that arrived, and never for time that it owes itself.
  void CheckConnections(Clock::time_point now, bool caughtUp) {
    for (auto next = connections_.begin(); next != connections_.end();) {
      const ConnectionId id = next->first;
      Connection& connection = (next++)->second;
      ENetPeer& peer = Peer(id);
      // A client that had nothing to acknowledge has not failed to.
      if (enet_list_empty(&peer.sentReliableCommands)) {
        connection.awaitingSince.reset();
      } else if (!connection.awaitingSince) {
        connection.awaitingSince = now;
      }
      const Clock::duration awaiting = connection.awaitingSince ? now - *connection.awaitingSince : Clock::duration{};
      const Clock::duration silence = caughtUp ? guard_.Silence(id, now) : Clock::duration{};
      const Clock::duration deaf =
          caughtUp ? std::min(guard_.AcknowledgementSilence(id, now), awaiting) : Clock::duration{};
      const size_t queued = QueuedBytes(peer);
      if (silence > kSilenceLimit) {
        Drop(id, "timed out");
      } else if (caughtUp && !service_.HasGreeted(id) && now - connection.opened > kSilenceLimit) {
        Drop(id, "no greeting");
      } else if (queued > kMaxQueuedBytes) {
        Drop(id, "does not keep up");
      } else if ((queued > kStoppedReadingBytes && deaf > kStoppedReadingSilence) || deaf > kSilenceLimit) {
        Drop(id, "stopped reading");
      }
    }
  }

  void SendHeartbeats() {
    constexpr std::array kHeartbeat = {static_cast<uint8_t>(ServerMessage::Heartbeat)};
    heartbeatReceivers_.clear();
    for (const auto& [id, connection] : connections_) heartbeatReceivers_.push_back(id);
    SendUnreliable(heartbeatReceivers_, kHeartbeat);
  }

  void Drop(ConnectionId id, std::string_view cause) {
    log_(fmt::format("dropped {}: {}", AddressText(Peer(id).address), cause));
    enet_peer_disconnect_now(&Peer(id), 0);
    connections_.erase(id);
    service_.Disconnect(id, cause);
    guard_.Close(id);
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
  DatagramGuard guard_;
  RoomService service_;
  std::map<ConnectionId, Connection> connections_;
  std::vector<ConnectionId> heartbeatReceivers_;
  /// Where a round's time went; what is left of it was spent waiting.
  struct RoundParts {
    Clock::duration reading{};
    Clock::duration checking{};
    Clock::duration sending{};
  };
  RoundParts lastRound_{};
  RoundParts longRoundParts_{};
  Clock::duration longestRound_{};
  Clock::duration longRound_{};
  Clock::time_point nextLongRoundLog_{};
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
