/*
 * Flies two players' flights of different length against a server process, kills it, starts
 * another on the same folder and port, and reads the leaderboard off the screen. Each session runs
 * in a new process through PlaySignedIn, so the result rests on what the profile folders and the
 * server's state folder kept.
 */
#include <csignal>

#include "common/child_process.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web.h"
#include "framework/kv_tools.h"
#include "kvtool/harness/harness.h"
#include "services/kv_social.h"
#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// The server answers by the wall clock, which the harness otherwise outruns.
void AwaitServer(tool::Harness& game) {
  ASSERT_TRUE(PollUntil([&] {
    game.Frame();
    return Web::PendingCount() == 0;
  }));
}

// Waits for pending requests before `play`, so that it starts with none open, and again after it,
// so that what it sent is answered before the process ends.
void PlaySignedIn(const OnlineSettings& online, const std::function<void(tool::Harness&)>& play) {
  RunAsNewProcess([&] {
    tool::Harness game({.game = {.online = online}});
    Preferences::SetInt("AD_PROVIDER_CONSENT", 0);
    Preferences::SetInt("SKIP_NEXT_MENU_INTERSTITIAL", 1);
    game.UntilMenu();
    AwaitServer(game);
    play(game);
    AwaitServer(game);
    EXPECT_EQ(game.Errors(), 0);
  });
}

TEST(Leaderboard, ShowsTwoProfilesFlightsInOrderAfterTheServerWasKilled) {
  const TemporaryFolder state, annsProfile, beasProfile;
  std::optional<tool::ServerProcess> server(state.Path());
  const OnlineSettings ann{.server = server->Address(), .playerName = "Ann", .profileFolder = annsProfile.Path()};
  const OnlineSettings bea{.server = server->Address(), .playerName = "<b>Bea", .profileFolder = beasProfile.Path()};
  // The second pair can be a bare brace list because the first one fixes the type.
  for (const auto& [player, seconds] : {std::pair(ann, 70), {bea, 130}}) {
    PlaySignedIn(player, [seconds = seconds](tool::Harness& game) {
      game.StartFlight();
      game.controls.throttle = 0.3f;
      game.Run(seconds);
      for (const char* control : {"Buttons/Pause", "Tabs/Home", "Quit"}) game.Tap(control);
      game.Run(3);
    });
  }

  const uint16_t port = server->Port();
  server->Stop(SIGKILL);
  // Reusing the port keeps the address already stored in `ann` valid.
  server.emplace(state.Path(), port);
  PlaySignedIn(ann, [](tool::Harness& game) {
    KVTools::Social()->ShowLeaderboard(KVLeaderBoardID::DEFAULT_HIGH_SCORE, true);
    AwaitServer(game);
    std::vector<std::string> texts;
    for (const Widget& widget : Ui::Widgets()) {
      if (widget.path.starts_with("Leaderboard/Panel/List/Content/")) texts.push_back(widget.text);
    }
    // 130 seconds read as two minutes and 70 as one, so the later player ranks first. The `<b>` in
    // her name must come through as typed.
    EXPECT_THAT(texts, ElementsAre("1", "<b>Bea", StartsWith("0h 02m"), "YOU", "2", "Ann", StartsWith("0h 01m")));
  });
}

}  // namespace
}  // namespace kv
