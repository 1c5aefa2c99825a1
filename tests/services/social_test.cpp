/*
 * Tests the social service without a server, with a server that never answers, and with scores
 * written straight into it. Each test opens the test scene first, then acts through the service or
 * by taps, and reads the outcome from widgets, stored preferences, pending web requests or the
 * log.
 */
#include <arpa/inet.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web.h"
#include "engine/ui/text.h"
#include "services/kv_social.h"
#include "services/services_game.h"
#include "support/network_support.h"

namespace kv {
namespace {

using testing::HasSubstr;

TEST(Social, WorksWithoutAServerAndKeepsItsPlayerAcrossRuns) {
  const TemporaryFolder profile;
  // 3725 seconds are 1 h 2 min 5 s. The second run reports only 60 and still expects 1h 02m 05s,
  // so the better score has to survive both the restart and the lower one. The profile folder
  // outlives the two processes and carries what they share.
  for (const int score : {3725, 60}) {
    RunAsNewProcess([&] {
      std::string log;
      const LogListener listener([&](LogLevel /*level*/, std::string_view line) { log += line; });
      ServicesGame game({.profileFolder = profile.Path()});
      game.Open();
      Build(R"({"include": "fragments/services/social_button"})", Scene::FindObject("Page"));
      game.Run(3);
      KVSocial& social = *KVTools::Social();
      EXPECT_THAT(game.FindWidget("SocialButton/Name").value().text, testing::MatchesRegex("Pilot[0-9]{4}"));
      EXPECT_NE(social.GetUserAvatar(), social.defaultAvatar);
      // On the first run nothing is stored yet, so the default comes back and the check holds by
      // itself. It is the second run that compares its ID with the one saved on the next line.
      EXPECT_EQ(Preferences::GetString("first id", social.GetUserID()), social.GetUserID());
      Preferences::SetString("first id", social.GetUserID());

      social.ReportScore(score, KVLeaderBoardID::DEFAULT_HIGH_SCORE);
      game.Tap("SocialButton");
      game.Run(0.2);
      EXPECT_TRUE(game.Shows("1h 02m 05s") && game.Shows("YOU"));
      game.Tap("Leaderboard/Panel/Close");
      EXPECT_FALSE(game.Shows("YOU"));
      EXPECT_THAT(log, testing::Not(HasSubstr(ReadFile(profile / "player.token").value())));
    });
  }
}

TEST(Social, GoesOnSignedOutWhileAServerKeepsItWaitingAndAfterItFails) {
  // The socket listens but accept is never called: the system completes the connection by itself,
  // and the request then waits for a reply that does not come.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system pick a free port, which getsockname then writes back into the address
  // for the server setting below.
  sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), length) + listen(silent, 1), 0);
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);

  const ErrorLog errors;
  ServicesGame game({.server = fmt::format("127.0.0.1:{}", ntohs(address.sin_port)), .playerName = "Ann"});
  game.Open();
  game.Run(3);
  EXPECT_EQ(Web::PendingCount(), 1);

  // Closing the listener drops the waiting connection. Only then does the login fail and write its
  // error, which the loop below waits for while it keeps the game's frames going.
  close(silent);
  ASSERT_TRUE(PollUntil([&] {
    game.Frame();
    return !errors.Lines().empty();
  }));
  EXPECT_THAT(errors.Lines(), testing::ElementsAre(HasSubstr("[KVSOCIAL] Login Failed: ")));
  EXPECT_EQ(Preferences::GetInt("KVSOCIAL_STOP_ASK_AUTO_LOGIN"), 1);
  EXPECT_EQ(KVTools::Social()->GetUserName(), "Player");
  // Signed out, a reported score must send nothing, whereas asking for the leaderboard starts one
  // request, and no board appears while that is pending.
  KVTools::Social()->ReportScore(5, KVLeaderBoardID::DEFAULT_HIGH_SCORE);
  EXPECT_EQ(Web::PendingCount(), 0);
  KVTools::Social()->ShowLeaderboard(KVLeaderBoardID::DEFAULT_HIGH_SCORE, true);
  EXPECT_EQ(Web::PendingCount(), 1);
  EXPECT_FALSE(Scene::FindObject("Leaderboard"));
}

TEST(Social, TheButtonsShowTheOwnPlaceWhenTheScoresChange) {
  ServicesGame game;
  game.Open();
  Object* page = Scene::FindObject("Page");
  const Object& menuButton = *Build(R"({"include": "fragments/services/social_button"})", page);
  const Object& plainButton = *Build(R"({"name": "Plain", "components": {"KVSocialButton": {
      "userName": "Name", "userScore": "Score", "userAvatar": "Avatar"}}, "children": [
      {"name": "Name", "components": {"Text": {}}}, {"name": "Score", "components": {"Text": {}}},
      {"name": "Avatar", "components": {"RawImage": {}}}]})",
                                     page);
  game.Run(0.2);
  const auto scoreOf = [](const Object& button) { return button.Find("Score")->Get<Text>()->text; };
  std::string log;
  const LogListener listener([&](LogLevel /*level*/, std::string_view line) { log += line; });

  KVSocial& social = *KVTools::Social();
  // The own entry starts from GetEmptyUser and the leader from a blank score. The buttons have to
  // pick the former, so they show place 2 although Ann comes first in the list.
  KVSocialScore own = social.GetEmptyUser();
  own.userName = "Me";
  own.score_formatted = "1h 02m";
  own.rank = 2;
  const KVSocialScore leader{.userName = "Ann", .score_formatted = "3h 10m", .rank = 1};
  social.allScores[KVLeaderBoardID::DEFAULT_HIGH_SCORE] = {leader, own};
  // Writing to allScores tells nobody, so the event is raised by hand to make the buttons read the
  // new list.
  social.onUpdatedLeaderboardInformation.Raise();
  EXPECT_EQ(scoreOf(menuButton), "RANKED AT #2");
  EXPECT_EQ(scoreOf(plainButton), "Score: 1h 02m #2");
  EXPECT_THAT(log, HasSubstr("SCORES:\n#1 Ann = 3h 10m\n#2 Me = 1h 02m\n"));

  // Unranked, the plain button keeps the place it last knew.
  social.allScores[KVLeaderBoardID::DEFAULT_HIGH_SCORE] = {social.GetEmptyUser()};
  social.onUpdatedLeaderboardInformation.Raise();
  EXPECT_EQ(scoreOf(menuButton), "UNRANKED");
  EXPECT_EQ(scoreOf(plainButton), "Score: 1h 02m #2");
}

}  // namespace
}  // namespace kv
