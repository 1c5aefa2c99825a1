#include "server/room_server.h"

#include <fmt/format.h>

#include <csignal>

#include "common/child_process.h"
#include "engine/core/files.h"
#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Rooms : public testing::Test {
 protected:
  bool Logged(std::string_view part) {
    const std::scoped_lock lock(mutex_);
    return log_.find(part) != std::string::npos;
  }

  std::mutex mutex_;
  std::string log_;
  std::unique_ptr<RoomServer> server_ = RoomServer::Start("127.0.0.1", 0, [this](std::string_view line) {
    const std::scoped_lock lock(mutex_);
    log_ += std::string(line) + '\n';
  });
  const uint16_t port_ = server_->Port();
};

TEST_F(Rooms, CallsReachTheirTargetsAndNoOtherRoomOrVersion) {
  RecordingClient ann(port_, "Ann"), bea(port_, "Bea"), cy(port_, "Cy"), abroad(port_, "Di"), newer(port_, "Ed", "2");
  for (RecordingClient* player : {&ann, &bea, &cy, &newer}) player->Enter("lukla");
  abroad.Enter("saintmartin");

  ann.Call(bea.object.owner, "Whisper", {std::string("hi"), -7, true});
  ann.Call(abroad.object.owner, "Across");
  ann.Call(kAllPlayers, "Shout");
  for (RecordingClient* player : {&ann, &bea, &cy}) ASSERT_TRUE(player->Hears("Ann: Shout"));
  EXPECT_THAT(bea.heard, Contains("Ann: Whisper hi -7 true"));
  EXPECT_THAT(cy.heard, Not(Contains(HasSubstr("Whisper"))));
  EXPECT_THAT(cy.heard, Not(Contains(HasSubstr("arrived"))));

  for (RecordingClient* outsider : {&abroad, &newer}) {
    outsider->Call(kAllPlayers, "Echo");
    ASSERT_TRUE(outsider->Hears(outsider->client.PlayerName() + ": Echo"));
    EXPECT_THAT(outsider->heard, Not(Contains(HasSubstr("Ann"))));
  }
}

TEST_F(Rooms, TheMasterIsHandedOverBeforeTheLeaverAndItsObjectGo) {
  RecordingClient ann(port_, "Ann"), bea(port_, "Bea");
  ann.Enter("lukla");
  bea.Enter("lukla");
  ASSERT_TRUE(bea.Hears("object of Ann"));
  EXPECT_FALSE(bea.client.SetRoomVisible(false));

  bea.heard.clear();
  ann.client.LeaveRoom();
  ASSERT_TRUE(bea.Hears("object gone") && ann.Hears("left"));
  EXPECT_THAT(bea.heard, ElementsAre("master Bea", "departed Ann", "object gone"));
  EXPECT_TRUE(bea.client.IsMaster());
  ann.Enter("lukla");
  EXPECT_TRUE(bea.Hears("arrived Ann"));
}

TEST_F(Rooms, AFullRoomRefusesAndAHiddenOneIsNotListed) {
  RecordingClient ann(port_, "Ann"), bea(port_, "Bea");
  ann.Enter("lukla", 1);
  ASSERT_TRUE(bea.Hears("connected") && bea.client.JoinLobby() && bea.Hears("lobby"));
  ASSERT_EQ(bea.client.Listings().size(), 1u);
  EXPECT_TRUE(bea.client.JoinRoom("lukla") && bea.Hears("the room is full"));
  EXPECT_TRUE(bea.client.CreateRoom("lukla", 9) && bea.Hears("the room exists already"));

  ann.client.SetRoomVisible(false);
  ASSERT_TRUE(ann.Call(kAllPlayers, "Done") && ann.Hears("Ann: Done"));
  bea.heard.clear();
  ASSERT_TRUE(bea.client.JoinLobby() && bea.Hears("lobby"));
  EXPECT_THAT(bea.client.Listings(), IsEmpty());
}

TEST_F(Rooms, AClientThatStallsStaysConnectedAndThenHearsWhatWasHeld) {
  RecordingClient ann(port_, "Ann"), bea(port_, "Bea");
  ann.Enter("lukla");
  bea.Enter("lukla");
  bea.client.HoldMessages(true);
  ann.Call(kAllPlayers, "Early");
  std::this_thread::sleep_for(kSilenceLimit + std::chrono::seconds(1));
  bea.client.Poll();
  EXPECT_THAT(bea.heard, Not(Contains("Ann: Early")));

  bea.client.HoldMessages(false);
  EXPECT_TRUE(bea.Hears("Ann: Early"));
  EXPECT_TRUE(bea.Call(kAllPlayers, "Back") && ann.Hears("Bea: Back"));
}

TEST_F(Rooms, AnOlderStateNeverReplacesANewerOne) {
  RecordingClient ann(port_, "Ann");
  ann.Enter("lukla");
  RoomLink link({"127.0.0.1", port_}, RoomLink::Upkeep::OwnThread);
  PacketWriter writer;
  link.SendReliable(writer.Begin(ClientMessage::Hello, kRoomProtocolVersion, "1").Bytes());
  link.SendReliable(writer.Begin(ClientMessage::JoinRoom, "lukla").Bytes());
  const NetworkObjectSpawn spawn{std::string(kNetworkedPlayerTemplate)};
  link.SendReliable(writer.Begin(ClientMessage::CreateObject, uint8_t{0}, spawn).Bytes());
  // The stamps wrap round between the first two.
  for (const auto& [stamp, value] : {std::pair(0xFFFFFFF0u, 1.0f), {5u, 3.0f}, {0xFFFFFFFFu, 2.0f}}) {
    link.SendReliable(writer.Begin(ClientMessage::State, uint8_t{0}, stamp, std::span(&value, 1)).Bytes());
  }
  EXPECT_TRUE(PollUntil([&] {
    ann.client.Poll();
    return !ann.states.empty() && ann.states.begin()->second == std::vector{3.0f};
  }));
}

TEST_F(Rooms, AnOffenderIsDroppedAndTheRoomGoesOn) {
  const auto packet = [](const auto&... values) {
    PacketWriter writer;
    const PacketBytes bytes = writer.Begin(values...).Bytes();
    return std::vector(bytes.begin(), bytes.end());
  };
  const NetworkObjectSpawn player{std::string(kNetworkedPlayerTemplate)};
  const std::vector<CallArgument> noArguments, tooLong(3, std::string(200, 'x'));
  const std::vector<float> notFinite{NAN}, tooMany(kMaxStateValues + 1);
  constexpr uint8_t kOwn = 0, kUnmade = 1;
  struct Case {
    std::string_view cause;
    std::vector<uint8_t> packet;
    int times = 1;
  };
  const Case cases[] = {
      {"unknown message", packet(uint8_t{200})},
      {"malformed packet", packet(ClientMessage::Call, kOwn)},
      {"malformed packet", packet(ClientMessage::Call, kOwn, kAllPlayers, "Evil", noArguments, true)},
      {"malformed packet", packet(ClientMessage::State, kOwn, 1u, notFinite)},
      {"malformed packet", packet(ClientMessage::State, kOwn, 1u, tooMany)},
      {"packet too large", packet(ClientMessage::Call, kOwn, kAllPlayers, "Evil", tooLong)},
      {"no such object of its own", packet(ClientMessage::Call, kUnmade, kAllPlayers, "Evil", noArguments)},
      {"no such object of its own", packet(ClientMessage::DestroyObject, uint8_t{255})},
      {"unknown template", packet(ClientMessage::CreateObject, kUnmade, NetworkObjectSpawn{"KVTools"})},
      {"too many objects", packet(ClientMessage::CreateObject, uint8_t{kMaxObjectsPerPlayer}, player)},
      {"not the master client", packet(ClientMessage::SetRoomVisible, false)},
      {"asked for a room while in one", packet(ClientMessage::CreateRoom, "second", uint8_t{4})},
      {"too many packets", packet(ClientMessage::Heartbeat), 2000},
  };

  RecordingClient ann(port_, "Ann");
  ann.Enter("lukla");
  for (const Case& offence : cases) {
    const std::string name = fmt::format("Eve{}", &offence - cases);
    RoomLink link({"127.0.0.1", port_}, RoomLink::Upkeep::OwnThread);
    link.SendReliable(packet(ClientMessage::Hello, kRoomProtocolVersion, "1"));
    link.SendReliable(packet(ClientMessage::SetName, name + "\n"));
    link.SendReliable(packet(ClientMessage::JoinRoom, "lukla"));
    link.SendReliable(packet(ClientMessage::CreateObject, kOwn, player));
    for (int count = 0; count < offence.times; ++count) link.SendReliable(offence.packet);
    ASSERT_TRUE(ann.Hears("departed " + name)) << offence.cause;
    EXPECT_TRUE(Logged(fmt::format("{}\n\"{}\"", offence.cause, name))) << offence.cause;
  }
  EXPECT_THAT(ann.heard, Not(Contains(HasSubstr("Evil"))));
  EXPECT_THAT(ann.states, IsEmpty());
  EXPECT_TRUE(ann.Call(kAllPlayers, "Fine") && ann.Hears("Ann: Fine"));
}

TEST_F(Rooms, NoCallIsLostOrReorderedOnABadLine) {
  const LossyRelay first(port_, 0.1f, std::chrono::milliseconds(150)),
      second(port_, 0.1f, std::chrono::milliseconds(150));
  RecordingClient ann(first.Port(), "Ann"), bea(second.Port(), "Bea");
  ann.Enter("lukla");
  bea.Enter("lukla");
  ASSERT_TRUE(bea.Hears("object of Ann"));

  bea.heard.clear();
  std::vector<std::string> sent;
  for (int count = 0; count < 150; ++count) {
    ann.Call(kAllPlayers, "Count", {count});
    ann.client.Poll();
    sent.push_back(fmt::format("Ann: Count {}", count));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(bea.Hears(sent.back()));
  EXPECT_EQ(bea.heard, sent);
  const std::scoped_lock lock(mutex_);
  EXPECT_THAT(log_, Not(HasSubstr("dropped"))) << log_;
}

TEST(ServerProgram, LogsItsPlayersAndStopsCleanlyOnSigterm) {
  const TemporaryFolder state;
  tool::ServerProcess server(state.Path());
  EXPECT_THROW(tool::ServerProcess(state.Path(), server.Port()), std::runtime_error);
  RecordingClient ann(server.Port(), "Ann");
  ann.Enter("lukla");

  EXPECT_EQ(server.Stop(SIGTERM), 0);
  ann.heard.clear();
  ASSERT_TRUE(ann.Hears("lost"));
  EXPECT_THAT(ann.heard, ElementsAre("left", "lost"));
  EXPECT_THAT(*ReadFile(state / "log.txt"),
              testing::ContainsRegex("refused \"lukla\".*\"Ann\" at [0-9.:]+ joined \"lukla\""));
}

}  // namespace
}  // namespace kv
