/*
 * Wins missions one at a time, each in a process of its own, and then starts the game afresh to
 * see what it remembers. The processes share nothing but the profile folder, so whatever the
 * mission tree and the badges show must have come from disk. The wins run in order, and
 * expectDoneUpTo takes every mission up to its number as won.
 */
#include "engine/platform/preference_store.h"
#include "engine/ui/image.h"
#include "hud/hud_flight.h"
#include "kvtool/missions/mission_pilot.h"
#include "menus/missions/menu_mission_button.h"
#include "menus/profile/menu_profile.h"

namespace kv::tool {
namespace {

TEST(MissionProgress, AWinOutlastsTheGameAndAWholeCategoryLightsItsBadge) {
  const TemporaryFolder profile;
  HarnessOptions options;
  options.game.online.profileFolder = profile.Path();
  const std::vector<bake::MissionFile> missions = bake::ReadMissionFiles();

  const auto win = [&](int number) {
    RunAsNewProcess([&] {
      // Relies on the list starting with these missions in order, so that number 1 is at index 0.
      const bake::MissionFile& lesson = missions[number - 1];
      HudFlight game({.aircraft = lesson.aircraft.front(), .mission = lesson.Name()}, options);
      EXPECT_TRUE(MissionPilot(game, lesson).Fly());
      // Already on disk, for a game that is killed on the end screen.
      EXPECT_NE(PreferenceStore(profile / "preferences.db").Find("MISSION_" + lesson.Name()), nullptr);
    });
  };
  const auto expectDoneUpTo = [&](int number) {
    RunAsNewProcess([&] {
      Harness game(options);
      game.UntilMenu();
      // A time scale of 0 means that the ad has stopped the game, and the taps below would not get
      // through.
      if (Time::Scale() == 0) {
        // Some visits open with an ad.
        game.Run(10);
        game.Tap("Close");
      }
      if (game.FindWidget("Flag Panel/Panel/Confirm")) game.Tap("Flag Panel/Panel/Confirm");
      game.Run(1);
      game.Tap("Tabs/Missions");
      game.Run(1);
      const std::vector<MenuMissionButton*> tree = Scene::FindAll<MenuMissionButton>();
      EXPECT_EQ(std::ssize(tree), MenuProfile::privateMissionTotal);
      for (const MenuMissionButton* button : tree) {
        // The picture tells won from open, and the done flag is checked separately, so neither can
        // be right by itself.
        const MenuMissionButton::Look& look = button->number <= number ? button->doneSprites : button->unlockedSprites;
        EXPECT_TRUE(button->Owner()->Child(0)->Get<Image>()->sprite == look[1]) << button->title;
        EXPECT_EQ(button->done, button->number <= number) << button->title;
      }
      game.Tap("Tabs/Profile");
      game.Run(1);
      const Ref<MenuProfile> record = Scene::Find<MenuProfile>();
      const auto isLit = [&](const Object* badge) { return badge->Get<Image>()->color == record->unlockedColor; };
      // One mission short of the total must leave the badge dark.
      EXPECT_EQ(isLit(record->privateBadge), number == MenuProfile::privateMissionTotal);
      EXPECT_FALSE(isLit(record->warBadge));
    });
  };

  for (const int number : {1, 2, 3, 4}) win(number);
  expectDoneUpTo(4);
  win(5);
  expectDoneUpTo(5);
}

}  // namespace
}  // namespace kv::tool
