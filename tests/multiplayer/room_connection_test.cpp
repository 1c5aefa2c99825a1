/*
 * These tests press the menu's multiplayer button against a room server on loopback and follow the
 * connection through the button's progress text. A `RecordingClient` plays the rival who takes a
 * room or fills it. The city stored in `Preferences` chooses the room, so it is set before each
 * click that depends on it.
 */
#include <atomic>

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "kvtool/online/scripted_players.h"
#include "multiplayer/multiplayer_play_button.h"
#include "online/rooms/room_network.h"
#include "server/room_server.h"
#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

constexpr const char* kCannotConnect = "Can't connect to the server. Check your network connection status.";

/// A game in its menu, which finds another copy already hosting the rooms on this machine.
class RoomConnection : public testing::Test {
 protected:
  RoomConnection() { game_.UntilMenu(); }

  static MultiplayerPlayButton& Button() { return *Ref<MultiplayerPlayButton>(Scene::Find<MultiplayerPlayButton>()); }
  bool RunUntilStatus(std::string_view text) {
    return game_.RunUntil([&] { return Button().progressText->text == text; }, 30);
  }

  // The order of these members matters: the server's log callback counts into `refusals_`, and
  // `game_` reads the port from `host_`. Port 0 lets the system pick a free one.
  std::atomic<int> refusals_ = 0;
  std::unique_ptr<RoomServer> host_ = RoomServer::Start("127.0.0.1", 0, [this](std::string_view line) {
    if (line.find("refused") != std::string_view::npos) ++refusals_;
  });
  tool::Harness game_{{.game = {.online = {.localRoomPort = host_->Port()}}, .realtime = true}};
};

TEST_F(RoomConnection, TheLoserOfARaceToCreateTheRoomJoinsIt) {
  RecordingClient rival(host_->Port(), "Rival");
  Preferences::SetString("FREEFLIGHT_CITY", "saintmartin");
  Button().Clicked();
  ASSERT_TRUE(RunUntilStatus("Searching for a room..."));
  // The game stands still between being told that there is no room and asking to create it.
  ASSERT_TRUE(PollUntil([&] { return refusals_ > 0; }));
  // The server has refused the join, but the game has run no frame since and can't have acted on
  // it. The rival therefore creates the room first, and the game's own attempt to create it must
  // turn into a join.
  rival.Enter("saintmartin");

  game_.UntilFlight(60);
  EXPECT_EQ(RoomNetwork::Instance().Client().Room().players.size(), 2u);
  EXPECT_EQ(Preferences::GetString("GAME_MODE"), "MULTIPLAYER");

  for (const char* control : {"Buttons/Pause", "End Flight", "Quit"}) game_.Tap(control);
  game_.Run(0.1);
  EXPECT_FALSE(game_.FindWidget("Finished/Again"));
  game_.Tap("Finished/Menu");
  game_.UntilMenu();
  game_.Tap("Ad/Card/Close");
  EXPECT_TRUE(rival.Hears("object gone"));
  EXPECT_FALSE(MultiplayerPlayButton::IsMultiplayerGame);
  tool::EnterRoom(game_);
  // Two again, not three: the game's earlier place was given up when it left.
  EXPECT_EQ(RoomNetwork::Instance().Client().Room().players.size(), 2u);
  EXPECT_EQ(game_.Errors(), 0);
}

TEST_F(RoomConnection, AFullRoomShowsTheFailureAndLeavesTheMenuIdle) {
  RecordingClient rival(host_->Port(), "Rival");
  // Room for one, which the rival itself takes up.
  rival.Enter("nepal", 1);
  Preferences::SetString("FREEFLIGHT_CITY", " nepal ");
  Button().Clicked();
  ASSERT_TRUE(RunUntilStatus(kCannotConnect));
  EXPECT_TRUE(game_.FindWidget(kCannotConnect));
  EXPECT_FALSE(MultiplayerPlayButton::IsMultiplayerGame);
  game_.Run(3.2);
  EXPECT_FALSE(Button().controlPanel->IsActive());
}

TEST_F(RoomConnection, ABlankCityMeetsInTheDefaultRoomAndOneThatNamesNoRoomFails) {
  Preferences::SetString("FREEFLIGHT_CITY", std::string(40, 'x'));
  Button().Clicked();
  ASSERT_TRUE(RunUntilStatus(kCannotConnect));
  game_.Run(3.2);
  EXPECT_FALSE(Button().controlPanel->IsActive());

  // The button is pressed again after a failure, so this also shows that a failed attempt doesn't
  // block the next.
  Preferences::SetString("FREEFLIGHT_CITY", " ");
  Button().Clicked();
  ASSERT_TRUE(game_.RunUntil([] { return RoomNetwork::Instance().Client().Room().name == "saintmartin"; }, 30));
}

TEST_F(RoomConnection, WithNoServerAtTheAddressTheFailureShows) {
  OnlineSettings::Current().server = fmt::format("127.0.0.1:{}", host_->Port());
  // The port was read while the server still held it, so nothing listens there now.
  host_.reset();
  Button().Clicked();
  EXPECT_TRUE(RunUntilStatus("Trying to Connect..."));
  EXPECT_TRUE(RunUntilStatus(kCannotConnect));
  EXPECT_TRUE(RunUntilStatus(""));
  EXPECT_EQ(Scene::Name(), "MenuScene");
}

}  // namespace
}  // namespace kv
