#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "common/child_process.h"
#include "common/temporary_folder.h"
#include "engine/core/files.h"
#include "kvtool/load/attacks_raw.h"
#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

/// Datagrams that no peer of the server's sent, enough to fill its socket; it reads and discards them.
void FillSocket(uint16_t port) {
  const int sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(sender, 0);
  const sockaddr_in to{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
  // A peer number beyond every slot of the server's.
  std::vector<uint8_t> junk(1200, 0);
  junk[0] = 0x07;
  junk[1] = 0xD0;
  for (int count = 0; count < 8000; ++count) {
    sendto(sender, junk.data(), junk.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  close(sender);
}

struct Room {
  tool::ServerProcess& server;
  std::vector<std::unique_ptr<RecordingClient>>& players;
};

struct Case {
  std::string_view what;
  std::function<void(Room&)> act;
  /// The log line that must come, if any; nobody else may be dropped.
  std::string dropped;
};

// What the server owes itself, a stall or a socket it let overflow, is held against nobody; a client that says it is
// there but never acknowledges what it is sent is dropped within seconds, and nobody with it.
TEST(ServerLateness, NobodyIsBlamedForTheServersOwnLatenessButTheDeafAreDropped) {
  const Case cases[] = {
      {"a stall with a socket full and calls waiting",
       [](Room& room) {
         kill(room.server.Pid(), SIGSTOP);
         const std::vector<CallArgument> large{std::string(235, 'l'), std::string(235, 'L')};
         // Each within its burst to one player, and together more than a client that stops reading may have waiting.
         for (const auto& caller : room.players) {
           for (int call = 0; call < 40; ++call) caller->Call(kAllPlayers, "Noise", large);
         }
         std::this_thread::sleep_for(milliseconds(300));
         FillSocket(room.server.Port());
         // Longer than a client that stops reading is given, and well short of the silence after which a client gives
         // the server up, so that a busy machine doesn't turn the server's lateness into a lost connection.
         std::this_thread::sleep_for(milliseconds(2700));
         kill(room.server.Pid(), SIGCONT);
         std::this_thread::sleep_for(std::chrono::seconds(3));
       },
       ""},
      {"a client that sends heartbeats and never acknowledges",
       [](Room& room) {
         tool::RawRoomClient numb(room.server.Port());
         ASSERT_TRUE(numb.Enter("Numb", "lukla", 5));
         PacketWriter writer;
         numb.SendReliable(writer
                               .Begin(ClientMessage::CreateObject, uint8_t{0},
                                      NetworkObjectSpawn{std::string(kNetworkedPlayerTemplate)})
                               .Bytes());
         numb.Service();
         for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
           numb.SendDatagram(tool::HeartbeatDatagram(numb.Peer()));
           room.players[0]->Call(kAllPlayers, "Chatter", {1});
           std::this_thread::sleep_for(milliseconds(100));
         }
       },
       "stopped reading"},
  };

  for (const Case& row : cases) {
    const TemporaryFolder state;
    tool::ServerProcess server(state.Path());
    std::vector<std::unique_ptr<RecordingClient>> players;
    for (const char* name : {"Ann", "Bea", "Cy", "Di"}) {
      players.push_back(std::make_unique<RecordingClient>(server.Port(), name));
      players.back()->Enter("lukla");
    }
    Room room{server, players};
    row.act(room);

    EXPECT_TRUE(players[3]->Call(kAllPlayers, "After") && players[0]->Hears("Di: After")) << row.what;
    for (const auto& player : players) EXPECT_THAT(player->heard, testing::Not(testing::Contains("lost"))) << row.what;
    const std::string log = *ReadFile(state / "log.txt");
    std::vector<std::string> dropped;
    for (size_t at = log.find(" dropped "); at != std::string::npos; at = log.find(" dropped ", at + 1)) {
      dropped.push_back(log.substr(at + 1, log.find('\n', at) - at - 1));
    }
    if (row.dropped.empty()) {
      EXPECT_THAT(dropped, testing::IsEmpty()) << row.what;
    } else {
      ASSERT_EQ(dropped.size(), 1u) << row.what << "\n" << log;
      EXPECT_THAT(dropped[0], testing::HasSubstr(row.dropped)) << row.what;
    }
  }
}

}  // namespace
}  // namespace kv
