#pragma once

#include <enet/enet.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/rate_limit.h"
#include "server/server_log.h"

namespace kv {

/// Sees each datagram before ENet handles it, so that a client's packets are counted when they arrive, and so that
/// nobody can make ENet hold or walk more than a bound: reliable data far ahead of a gap, a gap left open, and
/// handshakes that are never finished.
class DatagramGuard {
 public:
  using Clock = std::chrono::steady_clock;

  /// Reliable data may run this far ahead of what is due on its channel; a client that bursts its whole packet
  /// allowance and loses the first datagram stays well within it.
  static constexpr uint16_t kMaxReliableLead = 1024;
  /// Long enough for a retransmission on a bad line, well short of the silence limit.
  static constexpr std::chrono::seconds kMaxGapOpen{5};
  /// A real client makes one handshake at a time; a few allow for a quick reconnect.
  static constexpr size_t kMaxHandshakesPerSource = 4;
  static constexpr size_t kMaxHandshakes = 128;
  static constexpr std::chrono::seconds kHandshakeLimit{2};
  static constexpr std::chrono::seconds kAcknowledgementGrace{3};
  /// The burst lets a client greet every player of a full room at once, as it does after a long scene load.
  static constexpr double kPacketsPerSecond = 100;
  static constexpr double kPacketBurst = 600;

  DatagramGuard(ENetHost& host, ServerLog log);
  ~DatagramGuard();
  DatagramGuard(const DatagramGuard&) = delete;
  DatagramGuard& operator=(const DatagramGuard&) = delete;

  /// From now on ENet shows this guard every datagram it reads on the calling thread.
  void Install();

  /// A client has connected in this peer slot.
  void Open(uint32_t peer, Clock::time_point now);
  void Close(uint32_t peer) { slots_.at(peer) = {}; }
  /// Why the client in this slot is to be dropped; its datagrams are discarded until it is.
  std::optional<std::string_view> Offence(uint32_t peer) const;
  /// The slots whose client has offended since the last call.
  std::vector<uint32_t> TakeOffenders() { return std::exchange(offenders_, {}); }
  /// How long this client has said nothing, by when its datagrams arrived, leaving out what the server itself owes.
  Clock::duration Silence(uint32_t peer, Clock::time_point now) const;
  /// How long since this client last acknowledged anything, reckoned the same way. A client that sends but never
  /// acknowledges reads nothing that the server sends it. After the server's own fault it has longer: what it would
  /// have acknowledged may have been lost with the server's datagrams, and ENet waits ever longer to send it again.
  Clock::duration AcknowledgementSilence(uint32_t peer, Clock::time_point now) const;
  /// The server was late or lost datagrams itself, up to now: no silence or gap before this counts against anyone.
  void Excuse(Clock::time_point now) { excused_ = std::max(excused_, now); }
  /// Whether the kernel has discarded datagrams for this socket since the last call, because it was full.
  bool SocketOverflowed();
  /// Whether datagrams wait in the socket, unread.
  bool Unread() const;
  /// When the reliable packet with this sequence number on the ordered channel came in, for a packet ENet hands on
  /// now. One that waited behind a gap counts from when what came after it arrived, so that a burst released by a
  /// retransmission is judged as it came in, never as more at once.
  Clock::time_point ReliableArrival(uint32_t peer, uint16_t sequence, Clock::time_point now);

  /// Ends unfinished handshakes, judges open gaps and logs the refusals of the past second. Gaps are judged only when
  /// `caughtUp`: when the server has read everything that has arrived, so that a gap is not one of its own backlog.
  void Check(Clock::time_point now, bool caughtUp);

 private:
  struct Arrival {
    uint16_t sequence = 0;
    bool present = false;
    Clock::time_point at{};
  };
  struct Slot {
    bool open = false;
    /// By sequence number, modulo the lead allowed; only for the ordered channel.
    std::vector<Arrival> arrivals{};
    std::string_view offence{};
    RateLimit packets{kPacketsPerSecond, kPacketBurst};
    Clock::time_point lastHeard{};
    Clock::time_point lastAcknowledged{};
    /// Since when a gap has kept reliable data waiting on a channel, and what was due then.
    std::array<std::optional<std::pair<uint16_t, Clock::time_point>>, 2> gaps{};
    std::optional<Clock::time_point> handshakeSeen{};
  };

  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* event);
  /// True to discard the datagram.
  bool Inspect();
  bool InspectHandshake(const uint8_t* command, const uint8_t* end);
  bool InspectCommands(ENetPeer& peer, Slot& slot, const uint8_t* command, const uint8_t* end,
                       Clock::time_point arrival);
  void Condemn(uint32_t peer, Slot& slot, std::string_view offence);
  void EndHandshake(ENetPeer& peer, std::string_view cause);
  Clock::time_point ArrivalTime() const;
  void CheckGaps(ENetPeer& peer, Slot& slot, Clock::time_point now, bool caughtUp);

  ENetHost& host_;
  ServerLog log_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> offenders_;
  Clock::time_point excused_{};
  uint32_t socketDrops_ = 0;
  /// Handshakes refused since the last log line, by source.
  std::map<std::string, int> refused_;
  Clock::time_point nextRefusalLog_{};
};

/// How a server names a client's address in its log.
std::string AddressText(const ENetAddress& address);

}  // namespace kv
