#include "server/score_server.h"

#include <httplib.h>

#include <csignal>

#include "common/child_process.h"
#include "engine/core/files.h"
#include "engine/platform/web.h"
#include "online/scores/score_channel.h"
#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string kAnn(64, 'a');
const std::string kBea(64, 'b');

/// Calls a server the way the game does.
struct Caller {
  ScoreChannel channel;
  int status = 0;

  explicit Caller(uint16_t port, const std::string& certificate = "")
      : channel(RemoteScoreChannel({"127.0.0.1", port}, certificate)) {}

  Data Send(const char* path, const std::string& token, const Data& body) {
    std::optional<ScoreAnswer> answer;
    channel({path, token, body.Dump()}, [&](const ScoreAnswer& given) { answer = given; });
    EXPECT_TRUE(PollUntil([&] {
      Web::Deliver();
      return answer.has_value();
    }));
    status = answer.value().status;
    return status == 200 ? Data::Parse(answer->body) : Data();
  }
  Data SignIn(const std::string& token, const std::string& name) {
    return Send(kSignInPath, token, Data::Map({{"name", name}}));
  }
  int Report(const std::string& token, const Data& player, const Data& score) {
    Send(kScorePath, token, Data::Map({{"board", "time"}, {"player", player["id"]}, {"score", score}}));
    return status;
  }
  std::vector<std::string> Board(const std::string& token) {
    std::vector<std::string> lines;
    const Data board = Send(kLeaderboardPath, token, Data::Map({{"board", "time"}}));
    for (const Data& row : board["rows"].Items()) {
      lines.push_back(fmt::format("{} {} {}", row["rank"].AsInt(), row["name"].AsText(), row["score"].AsInt()));
    }
    return lines;
  }
};

class Scores : public testing::Test {
 protected:
  TemporaryFolder state_;
  std::optional<tool::ServerProcess> server_{state_.Path()};
  Caller caller_{server_->Port()};
};

TEST_F(Scores, OnlyRiseSurviveAKillAndKeepNoToken) {
  const Data ann = caller_.SignIn(kAnn, "Ann'); DROP TABLE x;--");
  const Data bea = caller_.SignIn(kBea, "Bea");
  caller_.Report(kAnn, ann, 100);
  caller_.Report(kBea, bea, 300);
  caller_.Report(kBea, bea, 50);

  server_->Stop(SIGKILL);
  for (const std::string& file : ListFiles(state_.Path())) EXPECT_THAT(*ReadFile(state_ / file), Not(HasSubstr(kAnn)));
  server_.emplace(state_.Path());
  Caller later(server_->Port());
  EXPECT_THAT(later.Board(kAnn), ElementsAre("1 Bea 300", "2 Ann'); DROP TABLE x;-- 100"));
  EXPECT_EQ(later.SignIn(kAnn, "Anna")["id"], ann["id"]);
}

TEST_F(Scores, RefuseAWrongTokenAndAnUnsoundScore) {
  const Data ann = caller_.SignIn(kAnn, "Ann");
  caller_.SignIn(kBea, "Bea");
  EXPECT_EQ(caller_.Report(kBea, ann, 5), 403);
  EXPECT_EQ(caller_.Report(std::string(64, 'c'), ann, 5), 401);
  EXPECT_EQ(caller_.Report("", ann, 5), 401);
  for (const Data& score : {Data(-1), Data(1.5), Data(1e30), Data("7"), Data()}) {
    EXPECT_EQ(caller_.Report(kAnn, ann, score), 400) << score.Dump();
  }
  EXPECT_THAT(caller_.Board(kAnn), testing::IsEmpty());
}

TEST_F(Scores, CleanNamesAndListAPlayerBelowTheTopAfterIt) {
  EXPECT_THAT(caller_.SignIn(kAnn, " \t").Dump(), testing::ContainsRegex("\"Pilot[0-9]{4}\""));
  EXPECT_EQ(caller_.SignIn(kAnn, "Zoë\n" + std::string(90, 'x'))["name"].AsText(), "Zoë" + std::string(21, 'x'));
  for (int index = 0; index <= kLeaderboardLength; ++index) {
    const std::string token = fmt::format("{:064x}", index);
    caller_.Report(token, caller_.SignIn(token, "Ace"), 100 + index);
  }
  caller_.Report(kBea, caller_.SignIn(kBea, "Bea"), 1);
  const std::vector<std::string> board = caller_.Board(kBea);
  EXPECT_EQ(board.size(), kLeaderboardLength + 1u);
  EXPECT_EQ(board.back(), "52 Bea 1");
}

TEST_F(Scores, RefuseOversizedRequestsInEveryFraming) {
  httplib::Client client("127.0.0.1", server_->Port());
  client.set_bearer_token_auth(kAnn);
  const auto accepted = [](const httplib::Result& result) { return result && result->status == 200; };
  const std::string body = Data::Map({{"name", std::string(100'000, 'x')}}).Dump();
  const auto chunked = [&](size_t /*offset*/, httplib::DataSink& sink) {
    sink.write(body.data(), body.size());
    sink.done();
    return true;
  };
  httplib::Headers manyHeaders;
  for (int index = 0; index < 2000; ++index) manyHeaders.emplace("X-Filler", "filler");

  std::signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(accepted(client.Post(kSignInPath, body, "application/json")));
  EXPECT_FALSE(accepted(client.Post(kSignInPath, chunked, "application/json")));
  EXPECT_FALSE(accepted(client.Post(kSignInPath, manyHeaders, "{}", "application/json")));
  EXPECT_FALSE(accepted(client.Post(kSignInPath, "{\"name\":", "application/json")));
  EXPECT_TRUE(accepted(client.Post(kSignInPath, "{}", "application/json")));
  client.set_compress(true);
  EXPECT_FALSE(accepted(client.Post(kSignInPath, "{}", "application/json")));
}

TEST(ScoresOverTls, NeedATrustedCertificate) {
  const TemporaryFolder state;
  const std::string certificate = state / "certificate.pem", key = state / "key.pem";
  const std::string command = fmt::format(
      "openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1 -out {} -keyout {}",
      certificate, key);
  ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0);
  const tool::ServerProcess server(state.Path(), 0, {"--certificate", certificate, "--key", key});

  EXPECT_EQ(Caller(server.Port(), certificate).SignIn(kAnn, "Ann")["name"].AsText(), "Ann");
  EXPECT_TRUE(Caller(server.Port()).SignIn(kAnn, "Ann").IsNull());
}

TEST_F(Scores, TheTokenGoesInTheClearOnlyToALoopbackAddress) {
  // 0.0.0.0 reaches this machine's plain server too, but is no loopback address.
  caller_.channel = RemoteScoreChannel({"0.0.0.0", server_->Port()}, "");
  EXPECT_TRUE(caller_.SignIn(kAnn, "Ann").IsNull());
  EXPECT_THAT(*ReadFile(state_ / "log.txt"), Not(HasSubstr("signed in")));
}

}  // namespace
}  // namespace kv
