#include <gtest/gtest.h>

#include "server/room_service.h"

namespace kv {
namespace {

using std::chrono::milliseconds;
using Clock = RoomService::Clock;
using Packet = std::vector<uint8_t>;

template <class... Values>
Packet Make(const Values&... values) {
  PacketWriter writer;
  const PacketBytes bytes = writer.Begin(values...).Bytes();
  return {bytes.begin(), bytes.end()};
}

class Quiet : public RoomTransport {
 public:
  void SendReliable(std::span<const ConnectionId> /*receivers*/, PacketBytes /*packet*/) override {}
  void SendUnreliable(std::span<const ConnectionId> /*receivers*/, PacketBytes /*packet*/) override {}
};

/// What the last player into a full room does: `burst` once as it arrives, then `each` steadily.
struct Case {
  std::string_view what;
  std::vector<Packet> burst;
  double perSecond;
  std::vector<Packet> each;
  bool dropped;
};

constexpr uint8_t kOwn = 0;
constexpr uint8_t kSecond = 1;

Packet CallToAll(std::string_view name, std::vector<CallArgument> arguments) {
  return Make(ClientMessage::Call, kOwn, kAllPlayers, name, std::span<const CallArgument>(arguments));
}

// A full room of the game's, where the last to arrive does one thing for 20 s. What the game sends stays within its
// budget; anything that makes the server send far more to the room is dropped within 3 s, whatever limits of one
// packet and one receiver it keeps to.
TEST(RelayBudget, AFullRoomCarriesTheGameAndDropsWhoeverMakesItSendFarMore) {
  const NetworkObjectSpawn spawn{std::string(kNetworkedPlayerTemplate)};
  const Packet configure =
      CallToAll("ConfigNewPlayer", {std::string("antonov_225"), 2, std::string(24, 'n'), std::string("Bogatyr 6"), 7});
  std::vector<Packet> everythingAtOnce{configure};
  // Every light, leg, flap, spoiler and engine of the largest aircraft, then a crash with its engines and a revive.
  for (int change = 0; change < 40; ++change) everythingAtOnce.push_back(CallToAll("EngineStateChanged", {4, 5}));
  const Packet gear = CallToAll("GearStateChanged", {1, 0});
  const Packet small = CallToAll("Noise", {std::string(40, 's')});
  const Packet large = CallToAll("Noise", {std::string(235, 'l'), std::string(235, 'L')});
  const Case cases[] = {
      {"the game", everythingAtOnce, 5, {gear}, false},
      {"calls to one player",
       {},
       45,
       {Make(ClientMessage::Call, kOwn, PlayerId{7}, "Noise", std::vector<CallArgument>{})},
       false},
      {"small calls to all", {}, 45, {small}, true},
      {"large calls to all", {}, 45, {large}, true},
      {"an object made again and again",
       {Make(ClientMessage::CreateObject, kSecond, spawn)},
       40,
       {Make(ClientMessage::DestroyObject, kSecond), Make(ClientMessage::CreateObject, kSecond, spawn)},
       true},
      {"leaving and coming back",
       {},
       20,
       {Make(ClientMessage::LeaveRoom), Make(ClientMessage::JoinRoom, "full"),
        Make(ClientMessage::CreateObject, kOwn, spawn)},
       true},
  };

  for (const Case& row : cases) {
    Quiet transport;
    RoomService service(transport, [](std::string_view /*line*/) {});
    Clock::time_point now{};
    RoomService::Offence offence;
    const auto receive = [&](ConnectionId connection, const Packet& packet) {
      if (!offence) offence = service.Receive(connection, packet, now);
    };
    constexpr ConnectionId kPlayers = 255;
    for (ConnectionId player = 0; player < kPlayers; ++player) {
      service.Connect(player, "127.0.0.1:1");
      receive(player, Make(ClientMessage::Hello, kRoomProtocolVersion, "1"));
      receive(player, player == 0 ? Make(ClientMessage::CreateRoom, "full", uint8_t{255})
                                  : Make(ClientMessage::JoinRoom, "full"));
      receive(player, Make(ClientMessage::CreateObject, kOwn, spawn));
      now += milliseconds(100);
    }
    ASSERT_FALSE(offence) << row.what << ": " << *offence;

    constexpr ConnectionId kLast = kPlayers - 1;
    const Clock::time_point start = now;
    for (const Packet& packet : row.burst) receive(kLast, packet);
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / row.perSecond));
    while (!offence && now - start < std::chrono::seconds(20)) {
      for (const Packet& packet : row.each) receive(kLast, packet);
      service.Relay();
      now += step;
    }
    EXPECT_EQ(offence.has_value(), row.dropped) << row.what;
    if (!offence || !row.dropped) continue;
    EXPECT_EQ(*offence, "too much to relay") << row.what;
    EXPECT_LE(now - start, std::chrono::seconds(3)) << row.what;
  }
}

}  // namespace
}  // namespace kv
