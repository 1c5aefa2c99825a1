/*
 * Looks at datagrams through ENet's intercept hook before ENet acts on them, and swallows those
 * that break a limit. Install has to run on the thread that services the host; from then on
 * Intercept passes each datagram to Inspect, which treats new handshakes by their number and known
 * peers by their commands. Check finds what only time shows, namely unfinished handshakes and gaps
 * that stay open. An offending peer is only marked and listed by Condemn, whereas a handshake is
 * ended here. Times follow the kernel's arrival stamps, so that a slow reader is not blamed on the
 * peer.
 */
#include "server/datagram_guard.h"

#include <enet/protocol.h>
#include <fmt/format.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace kv {
namespace {

// ENet's hook carries no pointer of the caller's, so the guard is found by thread. On a thread
// where Install did not run this is null, and datagrams pass uninspected.
thread_local DatagramGuard* installed = nullptr;

template <class Command>
std::optional<Command> ReadCommand(const uint8_t* at, const uint8_t* end) {
  // The bytes may lie unaligned in the datagram, so they are copied out, and only when the whole
  // command is there.
  if (end - at < static_cast<std::ptrdiff_t>(sizeof(Command))) return std::nullopt;
  Command command;
  std::memcpy(&command, at, sizeof command);
  return command;
}

bool SameAddress(const ENetAddress& first, const ENetAddress& second) {
  return first.host == second.host && first.port == second.port;
}

/// The reliable sequence number that a command of this kind waits for, if it waits for one.
std::optional<uint16_t> OrderedBehind(uint8_t commandNumber, const ENetProtocolCommandHeader& header) {
  switch (commandNumber) {
    // Unreliable data counts too, since ENet holds it back until the reliable data sent before it
    // has arrived.
    case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
    case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: return ENET_NET_TO_HOST_16(header.reliableSequenceNumber);
    default: return std::nullopt;
  }
}

/// The length of the data that follows a command of this kind.
size_t DataLength(uint8_t commandNumber, const uint8_t* at, const uint8_t* end) {
  const auto length = [](auto command) { return command ? ENET_NET_TO_HOST_16(command->dataLength) : 0; };
  switch (commandNumber) {
    case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: return length(ReadCommand<ENetProtocolSendReliable>(at, end));
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: return length(ReadCommand<ENetProtocolSendUnreliable>(at, end));
    case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: return length(ReadCommand<ENetProtocolSendUnsequenced>(at, end));
    case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: return length(ReadCommand<ENetProtocolSendFragment>(at, end));
    default: return 0;
  }
}

}  // namespace

std::string AddressText(const ENetAddress& address) {
  std::array<char, 64> host{};
  enet_address_get_host_ip(&address, host.data(), host.size());
  return fmt::format("{}:{}", host.data(), address.port);
}

DatagramGuard::DatagramGuard(ENetHost& host, ServerLog log)
    : host_(host), log_(std::move(log)), slots_(host.peerCount) {}

DatagramGuard::~DatagramGuard() {
  if (installed == this) installed = nullptr;
  host_.intercept = nullptr;
}

void DatagramGuard::Install() {
  // Asking once has the kernel stamp each datagram as it comes in, however late the room thread reads it. (Asking for
  // the stamps as messages instead would stop it keeping the last one for this question.)
  timeval stamp{};
  ioctl(host_.socket, SIOCGSTAMP, &stamp);
  installed = this;
  host_.intercept = &DatagramGuard::Intercept;
}

int ENET_CALLBACK DatagramGuard::Intercept(ENetHost* host, ENetEvent* /*event*/) {
  if (!installed || &installed->host_ != host) return 0;
  // 1 tells ENet that the datagram is dealt with; 0 leaves it to ENet.
  return installed->Inspect() ? 1 : 0;
}

void DatagramGuard::Open(uint32_t peer, Clock::time_point now) {
  Slot& slot = slots_.at(peer);
  slot = {};
  slot.open = true;
  slot.lastHeard = now;
  slot.lastAcknowledged = now;
  slot.arrivals.resize(kMaxReliableLead);
}

DatagramGuard::Clock::duration DatagramGuard::Silence(uint32_t peer, Clock::time_point now) const {
  // Silence before excused_ is not counted: last heard at 10 s, excused_ at 12 s and now at 15 s
  // give 3 s.
  return now - std::max(slots_.at(peer).lastHeard, excused_);
}

DatagramGuard::Clock::duration DatagramGuard::AcknowledgementSilence(uint32_t peer, Clock::time_point now) const {
  // The result can be negative while the grace after excused_ still runs.
  return now - std::max(slots_.at(peer).lastAcknowledged, excused_ + kAcknowledgementGrace);
}

bool DatagramGuard::SocketOverflowed() {
  std::array<uint32_t, SK_MEMINFO_VARS> memory{};
  socklen_t length = sizeof memory;
  if (getsockopt(host_.socket, SOL_SOCKET, SO_MEMINFO, memory.data(), &length) != 0) return false;
  const uint32_t drops = memory[SK_MEMINFO_DROPS];
  // The kernel keeps a running total, so the answer is whether it changed since the last call, and
  // asking uses that up.
  return std::exchange(socketDrops_, drops) != drops;
}

bool DatagramGuard::Unread() const {
  pollfd socket{host_.socket, POLLIN, 0};
  return poll(&socket, 1, 0) > 0 && (socket.revents & POLLIN) != 0;
}

// Gives the earliest time at which this packet, or one in the unbroken run waiting behind it,
// arrived. If 10 was lost, 11 and 12 came at 1.0 s and 1.1 s, and 10 came again at 1.5 s, the
// result for 10 is 1.0 s. The absence of 13 ends the walk.
DatagramGuard::Clock::time_point DatagramGuard::ReliableArrival(uint32_t peer, uint16_t sequence,
                                                                Clock::time_point now) {
  std::vector<Arrival>& arrivals = slots_.at(peer).arrivals;
  if (arrivals.empty()) return now;
  const auto at = [&](uint16_t number) -> Arrival* {
    Arrival& arrival = arrivals[number % arrivals.size()];
    // Numbers a ring's length apart share an entry, so the stored number has to match.
    return arrival.present && arrival.sequence == number ? &arrival : nullptr;
  };
  Clock::time_point earliest = now;
  if (Arrival* own = at(sequence)) {
    earliest = std::min(earliest, own->at);
    own->present = false;
  }
  // The cast keeps the bound in 16 bits like the counter, so the walk passes from 65535 to 0 and
  // still ends.
  for (uint16_t later = sequence + 1; later != static_cast<uint16_t>(sequence + kMaxReliableLead); ++later) {
    const Arrival* waiting = at(later);
    if (!waiting) break;
    earliest = std::min(earliest, waiting->at);
  }
  return earliest;
}

std::optional<std::string_view> DatagramGuard::Offence(uint32_t peer) const {
  const Slot& slot = slots_.at(peer);
  if (slot.offence.empty()) return std::nullopt;
  return slot.offence;
}

// The stamp belongs to the datagram read last, so this has to run before the next one is read. Its
// age by the wall clock is taken off the steady clock: a stamp 30 ms old gives now less 30 ms.
DatagramGuard::Clock::time_point DatagramGuard::ArrivalTime() const {
  const Clock::time_point now = Clock::now();
  timeval stamp{};
  if (ioctl(host_.socket, SIOCGSTAMP, &stamp) != 0) return now;
  const auto wallStamp = std::chrono::system_clock::time_point(std::chrono::seconds(stamp.tv_sec) +
                                                               std::chrono::microseconds(stamp.tv_usec));
  // A clock that was set while the datagram waited must not move it into the future or far into the past.
  constexpr std::chrono::seconds kLongestWait{60};
  const auto waited = std::clamp<Clock::duration>(std::chrono::system_clock::now() - wallStamp, {}, kLongestWait);
  return now - waited;
}

bool DatagramGuard::Inspect() {
  const uint8_t* data = host_.receivedData;
  const uint8_t* end = data + host_.receivedDataLength;
  ENetProtocolHeader header{};
  if (host_.receivedDataLength < sizeof header.peerID) return false;
  std::memcpy(&header.peerID, data, sizeof header.peerID);
  // One field holds flags, session and peer number: 0x9003 is the sent-time flag, session 1 and
  // peer 3.
  const uint16_t peerField = ENET_NET_TO_HOST_16(header.peerID);
  const uint16_t flags = peerField & ENET_PROTOCOL_HEADER_FLAG_MASK;
  const auto session =
      static_cast<uint8_t>((peerField & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT);
  const uint16_t peerId = peerField & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  // Nothing here compresses, so ENet would drop such a datagram unread anyway.
  if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return true;
  // A datagram too short for its sent time puts this past the end; the signed comparisons further
  // on then find no room for a command.
  const uint8_t* commands =
      data + ((flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof header : sizeof header.peerID);
  if (peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID) return InspectHandshake(commands, end);
  if (peerId >= host_.peerCount) return true;

  ENetPeer& peer = host_.peers[peerId];
  Slot& slot = slots_[peerId];
  // What ENet would ignore as not this peer's costs the peer nothing.
  const bool sessionMatches = peer.outgoingPeerID >= ENET_PROTOCOL_MAXIMUM_PEER_ID || session == peer.incomingSessionID;
  if (!slot.open || !SameAddress(peer.address, host_.receivedAddress) || !sessionMatches) return false;
  if (!slot.offence.empty()) return true;
  const Clock::time_point arrival = ArrivalTime();
  slot.lastHeard = std::max(slot.lastHeard, arrival);
  return InspectCommands(peer, slot, commands, end, arrival);
}

bool DatagramGuard::InspectCommands(ENetPeer& peer, Slot& slot, const uint8_t* command, const uint8_t* end,
                                    Clock::time_point arrival) {
  const auto peerId = static_cast<uint32_t>(&peer - host_.peers);
  while (end - command >= static_cast<std::ptrdiff_t>(sizeof(ENetProtocolCommandHeader))) {
    const auto header = *ReadCommand<ENetProtocolCommandHeader>(command, end);
    const uint8_t number = header.command & ENET_PROTOCOL_COMMAND_MASK;
    const size_t size = number < ENET_PROTOCOL_COMMAND_COUNT ? enet_protocol_command_size(number) : 0;
    // ENet can't read past an unknown or cut-off command either, so the rest is left to it.
    if (size == 0 || end - command < static_cast<std::ptrdiff_t>(size)) break;
    const size_t dataLength = DataLength(number, command, end);
    // A data length that reaches beyond the datagram simply ends the loop.
    command += size + dataLength;
    if (number == ENET_PROTOCOL_COMMAND_ACKNOWLEDGE) {
      slot.lastAcknowledged = std::max(slot.lastAcknowledged, arrival);
      continue;
    }

    if (number == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT || number == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT) {
      // A packet of a client's never needs more than one datagram.
      Condemn(peerId, slot, "packet too large");
    } else if (!slot.packets.Allow(arrival)) {
      Condemn(peerId, slot, "too many packets");
    } else if (const auto behind = OrderedBehind(number, header); behind && header.channelID < peer.channelCount) {
      const uint16_t due = peer.channels[header.channelID].incomingReliableSequenceNumber;
      // The subtraction wraps in 16 bits. With 65530 delivered last, a 4 has a lead of 10; with
      // 100 delivered last, a 98 gives 65534, and values from 0x8000 up mean an old packet.
      const auto lead = static_cast<uint16_t>(*behind - due);
      if (lead > kMaxReliableLead && lead < 0x8000) {
        Condemn(peerId, slot, "reliable data far beyond a gap");
      } else if (number == ENET_PROTOCOL_COMMAND_SEND_RELIABLE && header.channelID == 0 && lead > 0 &&
                 lead <= kMaxReliableLead) {
        // The first copy counts; a retransmission of one that waits already changes nothing.
        Arrival& first = slot.arrivals[*behind % slot.arrivals.size()];
        if (!first.present || first.sequence != *behind) first = {*behind, true, arrival};
      }
    }
    if (!slot.offence.empty()) return true;
  }
  return false;
}

bool DatagramGuard::InspectHandshake(const uint8_t* command, const uint8_t* end) {
  const auto connect = ReadCommand<ENetProtocolConnect>(command, end);
  if (!connect || (connect->header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return false;
  const ENetAddress& source = host_.receivedAddress;

  size_t fromSource = 0;
  std::vector<ENetPeer*> halfOpen;
  for (ENetPeer* peer = host_.peers; peer < host_.peers + host_.peerCount; ++peer) {
    if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
    const bool sameSource = SameAddress(peer->address, source);
    // A repeated request for a handshake under way: ENet answers it again.
    if (sameSource && peer->connectID == connect->connectID) return false;
    if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) continue;
    halfOpen.push_back(peer);
    if (sameSource) ++fromSource;
  }
  // The share of one source is tested first, so a source that has used it up can't push out
  // another's handshake.
  if (fromSource >= kMaxHandshakesPerSource) {
    ++refused_[AddressText(source)];
    return true;
  }
  if (halfOpen.size() >= kMaxHandshakes) {
    // The oldest makes way, so that a flood from many sources can hold no slot for long.
    const auto age = [this](ENetPeer* peer) {
      // A handshake that Check has not seen yet counts as the newest.
      return slots_[peer - host_.peers].handshakeSeen.value_or(Clock::time_point::max());
    };
    EndHandshake(**std::ranges::min_element(halfOpen, {}, age), "handshake crowded out");
  }
  return false;
}

void DatagramGuard::EndHandshake(ENetPeer& peer, std::string_view cause) {
  log_(fmt::format("dropped {}: {}", AddressText(peer.address), cause));
  slots_[&peer - host_.peers].handshakeSeen.reset();
  enet_peer_reset(&peer);
}

void DatagramGuard::Condemn(uint32_t peer, Slot& slot, std::string_view offence) {
  // The first offence stands, which also keeps the peer from being listed twice for one
  // connection.
  if (!slot.offence.empty()) return;
  slot.offence = offence;
  offenders_.push_back(peer);
}

void DatagramGuard::Check(Clock::time_point now, bool caughtUp) {
  for (ENetPeer* peer = host_.peers; peer < host_.peers + host_.peerCount; ++peer) {
    Slot& slot = slots_[peer - host_.peers];
    if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
      slot.handshakeSeen.reset();
    } else if (!slot.handshakeSeen) {
      // The time starts when Check first sees the handshake, not when it began, so the interval
      // between calls adds to the limit.
      slot.handshakeSeen = now;
    } else if (now - *slot.handshakeSeen > kHandshakeLimit) {
      EndHandshake(*peer, "handshake not finished");
    }
    if (slot.open && slot.offence.empty()) CheckGaps(*peer, slot, now, caughtUp);
  }
  if (now < nextRefusalLog_) return;
  for (const auto& [source, count] : std::exchange(refused_, {})) {
    log_(fmt::format("refused {} handshakes from {}: too many at once", count, source));
  }
  nextRefusalLog_ = now + std::chrono::seconds(1);
}

void DatagramGuard::CheckGaps(ENetPeer& peer, Slot& slot, Clock::time_point now, bool caughtUp) {
  const size_t channels = std::min(peer.channelCount, slot.gaps.size());
  for (size_t index = 0; index < channels; ++index) {
    ENetChannel& channel = peer.channels[index];
    auto& gap = slot.gaps[index];
    // ENet keeps commands in these queues while an earlier reliable one is missing.
    const bool waiting =
        !enet_list_empty(&channel.incomingReliableCommands) || !enet_list_empty(&channel.incomingUnreliableCommands);
    // A gap is known by the number at which delivery stopped. Stuck at 41 since 10 s, it is 3 s
    // old at 13 s, but a move to 42 starts the time anew, and empty queues clear it.
    if (!waiting || !gap || gap->first != channel.incomingReliableSequenceNumber) {
      gap.reset();
      if (waiting) gap.emplace(channel.incomingReliableSequenceNumber, now);
    } else if (caughtUp && now - std::max(gap->second, excused_) > kMaxGapOpen) {
      return Condemn(static_cast<uint32_t>(&peer - host_.peers), slot, "left a gap in its reliable data");
    }
  }
}

}  // namespace kv
