#include "kvtool/load/attacks_kinds.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <random>
#include <tuple>

#include "kvtool/load/attacks_raw.h"

namespace kv::tool {
namespace {

using std::chrono::milliseconds;
using Seconds = std::chrono::duration<double>;

constexpr double kEnterLimitSeconds = 15;
constexpr milliseconds kSenderPollInterval{5};

/// Calls of about 500 bytes, to everyone, at 90 a second: inside the packet size and the rate limit.
constexpr double kLoudCallsPerSecond = 90;
constexpr size_t kLoudArgumentBytes = 240;
/// The queues to the silent clients must grow for some seconds before they cost the server anything.
constexpr Seconds kShortestSilentAttack{10};

/// Stopped for longer than the burst lasts at the steady client's rate, and shorter than a client's patience.
constexpr Seconds kStallBefore{1.5};
constexpr Seconds kStall{6.5};
constexpr Seconds kShortestStallAttack{11};
constexpr double kSteadyPacketsPerSecond = 95;
/// Its packets leave in bunches of a few, as a client's that is serviced each frame would.
constexpr milliseconds kSteadyServiceInterval{50};

/// ENet holds this many sequence numbers ahead of the next one due, seven windows of 4,096.
constexpr int kHeldCommands = 28000;
constexpr int kHeldCommandsPerRound = 1000;
/// Far more than the server lets a client run ahead of a gap.
constexpr int kLeapedCommands = 2000;
constexpr size_t kDuplicatesDatagramBytes = 1400;
constexpr size_t kDuplicatesPerDatagram = 200;
constexpr milliseconds kDuplicatesInterval{2};

constexpr int kBurstCalls = 580;
constexpr size_t kBurstArgumentBytes = 240;
/// Long enough for the senders' buckets to fill again.
constexpr Seconds kBurstInterval{7};

constexpr Seconds kHalfOpenWaveInterval{10};

AttackClock::time_point EndOf(const AttackScale& scale, Seconds shortest = Seconds(0)) {
  return AttackClock::now() +
         std::chrono::duration_cast<AttackClock::duration>(std::max(Seconds(scale.seconds), shortest));
}

std::vector<RoomMember*> Pointers(std::deque<RoomMember>& members) {
  std::vector<RoomMember*> pointers;
  for (RoomMember& member : members) pointers.push_back(&member);
  return pointers;
}

void Enter(std::deque<RoomMember>& members) {
  if (!EnterAll(Pointers(members), kEnterLimitSeconds)) throw std::runtime_error("the attackers could not get in");
}

std::deque<RoomMember> Members(uint16_t port, std::string_view prefix, int count, std::set<std::string>& names) {
  std::deque<RoomMember> members;
  for (int index = 1; index <= count; ++index) {
    const std::string name = fmt::format("{}{}", prefix, index);
    members.emplace_back(port, name, true);
    names.insert(name);
  }
  return members;
}

void SilentReaders(AttackContext& context) {
  // They stay until the server drops them, or the figures are taken.
  const auto silent = std::make_shared<std::deque<RoomMember>>(
      Members(context.port, "Eve", context.scale.silentReaders, context.offenders));
  context.kept.push_back(silent);
  std::deque<RoomMember> loud = Members(context.port, "Loud", context.scale.loudSenders, context.attackers);
  Enter(*silent);
  Enter(loud);
  // Long enough for the objects' creation to leave; after that the silent ones are never serviced again.
  for (const auto end = AttackClock::now() + milliseconds(100); AttackClock::now() < end;) {
    for (RoomMember& member : *silent) member.Client().Poll();
    std::this_thread::sleep_for(kSenderPollInterval);
  }

  const std::vector<CallArgument> noise{std::string(kLoudArgumentBytes, 'n'), std::string(kLoudArgumentBytes, 'o')};
  const AttackClock::time_point start = AttackClock::now();
  int64_t sent = 0;
  for (const auto end = EndOf(context.scale, kShortestSilentAttack); AttackClock::now() < end;) {
    const auto due = static_cast<int64_t>(Seconds(AttackClock::now() - start).count() * kLoudCallsPerSecond);
    for (; sent < due; ++sent) {
      for (RoomMember& member : loud) {
        if (member.InRoom()) member.Client().Call(*member.Object(), kAllPlayers, "Noise", noise);
      }
    }
    for (RoomMember& member : loud) member.Client().Poll();
    std::this_thread::sleep_for(kSenderPollInterval);
  }
}

/// Continues the server whatever happens, once stopped.
class StoppedServer {
 public:
  StoppedServer(AttackContext& context) : context_(context), from_(AttackClock::now()) {
    context_.probe.Pause(true);
    kill(context_.server, SIGSTOP);
  }
  ~StoppedServer() {
    kill(context_.server, SIGCONT);
    context_.watch.MarkStopped(from_, AttackClock::now());
    context_.probe.Pause(false);
  }
  AttackClock::time_point From() const { return from_; }

 private:
  AttackContext& context_;
  AttackClock::time_point from_;
};

void Stall(AttackContext& context) {
  constexpr std::string_view kName = "Steady";
  RawRoomClient steady(context.port);
  if (!steady.Enter(kName, kCalmRoom, kEnterLimitSeconds))
    throw std::runtime_error("the steady client could not get in");
  PacketWriter writer;
  steady.SendReliable(
      writer.Begin(ClientMessage::CreateObject, uint8_t{0}, NetworkObjectSpawn{std::string(kNetworkedPlayerTemplate)})
          .Bytes());

  const AttackClock::time_point start = AttackClock::now();
  const auto end = EndOf(context.scale, kShortestStallAttack);
  std::optional<StoppedServer> stopped;
  bool stalled = false;
  int64_t sent = 0;
  const auto perHeartbeat = static_cast<int64_t>(kSteadyPacketsPerSecond * Seconds(kHeartbeatInterval).count());
  for (; AttackClock::now() < end && !steady.Lost(); std::this_thread::sleep_for(kSteadyServiceInterval)) {
    const AttackClock::time_point now = AttackClock::now();
    if (!stalled && now - start >= kStallBefore) {
      stopped.emplace(context);
      stalled = true;
    }
    if (stopped && now - stopped->From() >= kStall) stopped.reset();
    const auto due = static_cast<int64_t>(Seconds(now - start).count() * kSteadyPacketsPerSecond);
    for (; sent < due; ++sent) {
      constexpr std::array<float, 11> kFlying{};
      if (sent % perHeartbeat == 0) {
        steady.SendUnreliable(writer.Begin(ClientMessage::Heartbeat).Bytes());
      } else {
        const auto stamp = static_cast<uint32_t>(sent);
        steady.SendUnreliable(
            writer.Begin(ClientMessage::State, uint8_t{0}, stamp, std::span<const float>(kFlying)).Bytes());
      }
    }
    steady.Service();
  }
  stopped.reset();
  if (steady.Lost()) context.othersLost.push_back(fmt::format("{}: the server closed the connection", kName));
}

void ReorderGap(AttackContext& context) {
  std::deque<RawRoomClient> senders;
  std::vector<uint16_t> firstHeld;
  for (int index = 1; index <= context.scale.gapClients; ++index) {
    const std::string name = fmt::format("Gap{}", index);
    RawRoomClient& sender = senders.emplace_back(context.port);
    if (!sender.Enter(name, kCalmRoom, kEnterLimitSeconds)) throw std::runtime_error("a gap sender could not get in");
    context.offenders.insert(name);
    // The next sequence number is skipped, and never sent: ENet holds everything after it.
    ENetChannel& channel = sender.Peer().channels[0];
    channel.outgoingReliableSequenceNumber += 1;
    firstHeld.push_back(static_cast<uint16_t>(channel.outgoingReliableSequenceNumber + 1));
  }

  // Two more stay well within the packet limit: one leaves its gap open and sends a little behind it now and then,
  // the other leaps far ahead of what is due.
  // Both stay until the server drops them, or the figures are taken: the gap must outlast a short attack.
  const auto ajarKept = std::make_shared<RawRoomClient>(context.port);
  const auto leapKept = std::make_shared<RawRoomClient>(context.port);
  context.kept.push_back(ajarKept);
  context.kept.push_back(leapKept);
  RawRoomClient& ajar = *ajarKept;
  RawRoomClient& leap = *leapKept;
  for (auto& [client, name, skipped] : {std::tuple(&ajar, "Ajar", 1), std::tuple(&leap, "Leap", kLeapedCommands)}) {
    if (!client->Enter(name, kCalmRoom, kEnterLimitSeconds)) throw std::runtime_error("a gap sender could not get in");
    context.offenders.insert(name);
    client->Peer().channels[0].outgoingReliableSequenceNumber += skipped;
  }

  PacketWriter writer;
  const PacketBytes heartbeat = writer.Begin(ClientMessage::Heartbeat).Bytes();
  const std::vector<uint8_t> tiny(heartbeat.begin(), heartbeat.end());
  leap.SendReliable(tiny);
  AttackClock::time_point nextHeartbeat;
  const auto keepAlive = [&] {
    const AttackClock::time_point now = AttackClock::now();
    for (RawRoomClient* client : {&ajar, &leap}) client->Service();
    if (now < nextHeartbeat) return;
    for (RawRoomClient& sender : senders) sender.SendUnreliable(tiny);
    for (RawRoomClient* client : {&ajar, &leap}) client->SendUnreliable(tiny);
    if (!ajar.Lost()) ajar.SendReliable(tiny);
    nextHeartbeat = now + kHeartbeatInterval;
  };

  const auto end = EndOf(context.scale);
  for (int held = 0; held < kHeldCommands && AttackClock::now() < end; held += kHeldCommandsPerRound) {
    for (RawRoomClient& sender : senders) {
      for (int count = 0; count < kHeldCommandsPerRound && !sender.Lost(); ++count) sender.SendReliable(tiny);
      sender.Service();
    }
    keepAlive();
    std::this_thread::sleep_for(milliseconds(1));
  }
  // Each duplicate of the oldest held command makes ENet walk the whole of what it holds.
  for (int datagram = 0; datagram < context.scale.duplicateDatagrams && AttackClock::now() < end; ++datagram) {
    const size_t index = static_cast<size_t>(datagram) % senders.size();
    RawRoomClient& sender = senders[index];
    if (!sender.Lost()) {
      sender.SendDatagram(
          DuplicatesDatagram(sender.Peer(), firstHeld[index], kDuplicatesPerDatagram, kDuplicatesDatagramBytes));
    }
    for (RawRoomClient& each : senders) each.Service();
    keepAlive();
    std::this_thread::sleep_for(kDuplicatesInterval);
  }
  while (AttackClock::now() < end) {
    for (RawRoomClient& sender : senders) sender.Service();
    keepAlive();
    std::this_thread::sleep_for(kSenderPollInterval);
  }
}

void FanIn(AttackContext& context) {
  constexpr std::string_view kTarget = "Bea";
  std::deque<RoomMember> senders = Members(context.port, "Fan", context.scale.burstSenders, context.attackers);
  Enter(senders);
  const std::vector<CallArgument> crowd{std::string(kBurstArgumentBytes, 'c'), std::string(kBurstArgumentBytes, 'd')};
  AttackClock::time_point nextBurst;
  for (const auto end = EndOf(context.scale); AttackClock::now() < end;) {
    if (AttackClock::now() >= nextBurst) {
      for (RoomMember& sender : senders) {
        const auto target = sender.Find(kTarget);
        for (int call = 0; target && call < kBurstCalls; ++call) {
          sender.Client().Call(*sender.Object(), *target, "Crowd", crowd);
        }
      }
      nextBurst = AttackClock::now() + std::chrono::duration_cast<AttackClock::duration>(kBurstInterval);
    }
    for (RoomMember& sender : senders) sender.Client().Poll();
    std::this_thread::sleep_for(kSenderPollInterval);
  }
}

/// A plain UDP socket on loopback, closed when this goes.
class LoopbackSocket {
 public:
  LoopbackSocket() : socket_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t length = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("no loopback socket");
    }
    port_ = ntohs(address.sin_port);
  }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;
  ~LoopbackSocket() { close(socket_); }

  uint16_t Port() const { return port_; }
  void SendTo(uint16_t port, std::span<const uint8_t> datagram) const {
    const sockaddr_in to{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }

 private:
  int socket_;
  uint16_t port_ = 0;
};

void HalfOpen(AttackContext& context) {
  const LoopbackSocket socket;
  context.offenderAddresses.insert(fmt::format("127.0.0.1:{}", socket.Port()));
  std::mt19937 random(std::random_device{}());
  auto connectId = static_cast<uint32_t>(random());
  for (const auto end = EndOf(context.scale); AttackClock::now() < end;) {
    const AttackClock::time_point wave = AttackClock::now();
    for (int count = 0; count < context.scale.halfOpenConnects; ++count) {
      socket.SendTo(context.port, ConnectDatagram(connectId++));
      if (count % 100 == 99) std::this_thread::sleep_for(milliseconds(1));
    }
    std::this_thread::sleep_until(
        std::min(end, wave + std::chrono::duration_cast<AttackClock::duration>(kHalfOpenWaveInterval)));
  }
}

}  // namespace

void RunAttackClients(Attack attack, AttackContext& context) {
  switch (attack) {
    case Attack::SilentReaders: return SilentReaders(context);
    case Attack::Stall: return Stall(context);
    case Attack::ReorderGap: return ReorderGap(context);
    case Attack::FanIn: return FanIn(context);
    case Attack::HalfOpen: return HalfOpen(context);
  }
}

}  // namespace kv::tool
