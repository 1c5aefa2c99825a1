#include "online/rooms/room_link.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "online/rooms/enet_transport.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kUpkeepInterval{20};
/// How long one exchange or one upkeep pass reads, so that a server that sends faster than the game can read holds
/// up neither the frame nor the heartbeat. What is left waits in ENet and the socket, and past that the kernel drops
/// it, which the server's flow control notices. A full room's traffic takes a small part of it.
constexpr std::chrono::microseconds kReadTime{2000};
/// A reliable message that can't be delivered holds up every later one for good, while the heartbeat keeps the link
/// alive. A lost datagram is resent well within this; the server gives a client no longer.
constexpr std::chrono::seconds kMaxGapOpen{5};
/// A buffer that has grown past this during a burst gives its memory back once it is empty.
constexpr size_t kKeptCapacityBytes = 64 << 10;

void AppendFramed(std::vector<uint8_t>& queue, const ENetPacket& packet) {
  queue.push_back(static_cast<uint8_t>(packet.dataLength));
  queue.push_back(static_cast<uint8_t>(packet.dataLength >> 8));
  queue.insert(queue.end(), packet.data, packet.data + packet.dataLength);
}

/// `to` grows as a vector does, but not by doubling past `limit`, so that what it takes stays near what it holds.
void MoveToEnd(std::vector<uint8_t>& from, std::vector<uint8_t>& to, size_t limit) {
  const size_t needed = to.size() + from.size();
  if (needed > to.capacity()) to.reserve(std::max(needed, std::min(2 * to.capacity(), limit)));
  to.insert(to.end(), from.begin(), from.end());
  if (from.capacity() > kKeptCapacityBytes) {
    from = {};
  } else {
    from.clear();
  }
}

}  // namespace

class RoomLink::Connection {
 public:
  Connection(ServerAddress server, Upkeep upkeep) : server_(std::move(server)) {
    if (upkeep == Upkeep::Caller) {
      Open();
      return;
    }
    thread_ = std::jthread([this](const std::stop_token& stop) {
      Open();
      while (!stop.stop_requested()) {
        std::this_thread::sleep_for(kUpkeepInterval);
        const std::scoped_lock lock(mutex_);
        Service();
      }
    });
  }

  ~Connection() {
    thread_ = {};
    Close("closed");
  }

  void Send(PacketBytes bytes, Delivery delivery) {
    const std::scoped_lock lock(mutex_);
    if (established_) {
      Queue(bytes, delivery);
    } else if (delivery == Delivery::Reliable) {
      early_.emplace_back(bytes.begin(), bytes.end());
    }
  }

  void Exchange(RoomInbox& inbox) {
    const std::scoped_lock lock(mutex_);
    Service();
    MoveToEnd(arrived_.reliable, inbox.reliable, kMaxUnreadReliableBytes);
    MoveToEnd(arrived_.unreliable, inbox.unreliable, kMaxUnreadStateBytes);
    inbox.closed = arrived_.closed;
    // The reader hands its inbox on at its own pace; until the next exchange, take it that it still holds all of it.
    readerHolds_ = inbox.reliable.size();
  }

  size_t HeldBytes() {
    const std::scoped_lock lock(mutex_);
    return arrived_.reliable.capacity() + arrived_.unreliable.capacity();
  }

 private:
  void Open() {
    ENetAddress address{0, server_.port};
    const bool found = enet_address_set_host(&address, server_.host.c_str()) == 0;  // May take seconds.

    const std::scoped_lock lock(mutex_);
    if (!found) return Close("the host was not found");
    host_ = MakeEnetHost(nullptr, 1, kMaxServerPacketBytes);
    peer_ = host_ ? enet_host_connect(host_.get(), &address, kChannelCount, 0) : nullptr;
    if (!peer_) return Close("no socket could be opened");
    lastHeard_ = Clock::now();
  }

  void Close(std::string cause) {
    if (peer_) {
      enet_host_flush(host_.get());
      enet_peer_disconnect_now(peer_, 0);
    }
    peer_ = nullptr;
    established_ = false;
    arrived_.closed = std::move(cause);
  }

  void Service() {
    if (!peer_) return;
    const Clock::time_point now = Clock::now();
    if (established_ && now - lastHeartbeat_ >= kHeartbeatInterval) {
      constexpr std::array kHeartbeat = {static_cast<uint8_t>(ClientMessage::Heartbeat)};
      Queue(kHeartbeat, Delivery::Unreliable);
      lastHeartbeat_ = now;
    }
    ENetEvent event;
    const Clock::time_point until = now + kReadTime;
    while (peer_ && enet_host_service(host_.get(), &event, 0) > 0) {
      lastHeard_ = now;
      Handle(event);
      if (Clock::now() >= until) {
        // ENet hands on what it holds before it sends again; the acknowledgements and our own packets must not wait.
        if (peer_) enet_host_flush(host_.get());
        break;
      }
    }
    if (peer_ && now - lastHeard_ > kSilenceLimit) Close("the server does not answer");
    if (peer_ && established_) CheckGaps(now);
  }

  /// ENet hands on a channel's reliable messages in order only, so whatever waits on a channel waits behind a gap.
  void CheckGaps(Clock::time_point now) {
    for (size_t index = 0; index < std::min(peer_->channelCount, gaps_.size()); ++index) {
      const ENetChannel& channel = peer_->channels[index];
      std::optional<Gap>& gap = gaps_[index];
      const bool waiting =
          !enet_list_empty(&channel.incomingReliableCommands) || !enet_list_empty(&channel.incomingUnreliableCommands);
      if (!waiting || !gap || gap->sequence != channel.incomingReliableSequenceNumber) {
        gap.reset();
        if (waiting) gap = Gap{channel.incomingReliableSequenceNumber, now};
      } else if (now - gap->since > kMaxGapOpen) {
        return Close("the server's messages stopped at one that never came whole");
      }
    }
  }

  void Handle(const ENetEvent& event) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      established_ = true;
      ConfigureEnetPeer(*peer_);
      for (const std::vector<uint8_t>& packet : std::exchange(early_, {})) Queue(packet, Delivery::Reliable);
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      // By how it was sent, not by channel: only what ENet acknowledged and ordered may count as a reliable message,
      // and anything else a server can send as fast as it likes.
      const EnetPacket packet(event.packet);
      Store(*packet, (packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0 ? Delivery::Reliable : Delivery::Unreliable);
    } else {
      Close("the server closed the connection");
    }
  }

  void Store(const ENetPacket& packet, Delivery delivery) {
    if (delivery == Delivery::Unreliable) {
      if (arrived_.unreliable.size() > kMaxUnreadStateBytes) arrived_.unreliable.clear();
      AppendFramed(arrived_.unreliable, packet);
    } else if (readerHolds_ + arrived_.reliable.size() + packet.dataLength > kMaxUnreadReliableBytes) {
      Close("too many unread messages");
    } else {
      AppendFramed(arrived_.reliable, packet);
    }
  }

  void Queue(PacketBytes bytes, Delivery delivery) {
    enet_peer_send(peer_, static_cast<enet_uint8>(delivery), MakeEnetPacket(bytes, delivery).get());
  }

  const ServerAddress server_;
  std::mutex mutex_;
  EnetHost host_;
  ENetPeer* peer_ = nullptr;
  bool established_ = false;
  std::vector<std::vector<uint8_t>> early_;
  RoomInbox arrived_;
  size_t readerHolds_ = 0;
  Clock::time_point lastHeard_;
  Clock::time_point lastHeartbeat_;
  struct Gap {
    enet_uint16 sequence = 0;
    Clock::time_point since;
  };
  /// For each channel, the reliable message that it waits for and since when.
  std::array<std::optional<Gap>, kChannelCount> gaps_;
  std::jthread thread_;
};

RoomLink::RoomLink(ServerAddress server, Upkeep upkeep)
    : connection_(std::make_unique<Connection>(std::move(server), upkeep)) {}

RoomLink::~RoomLink() = default;

void RoomLink::SendReliable(PacketBytes packet) { connection_->Send(packet, Delivery::Reliable); }

void RoomLink::SendUnreliable(PacketBytes packet) { connection_->Send(packet, Delivery::Unreliable); }

void RoomLink::Exchange(RoomInbox& inbox) { connection_->Exchange(inbox); }

size_t RoomLink::HeldBytes() const { return connection_->HeldBytes(); }

}  // namespace kv
