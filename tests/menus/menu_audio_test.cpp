/*
 * Runs the real menu scene and checks when a click may sound, which pitch it draws and how loud
 * the showroom's aircraft is. The tests boot a game of their own and wait for the scene or the
 * aircraft before they read from it. The volume test stores its preferences before it goes to the
 * menu.
 */
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "kvtool/harness/harness.h"
#include "menus/menu_audio_manager.h"
#include "menus/showroom/menu_spawn_controller.h"
#include "support/test_support.h"

namespace kv {
namespace {

using tool::Harness;

TEST(MenuAudio, TheClickWaitsForTheMenuToSettleAndDoesNotStutter) {
  Harness game;
  ASSERT_TRUE(game.RunUntil([] { return Scene::Name() == "MenuScene" && MenuAudioManager::instance; }, 30));
  AudioSource& click = *MenuAudioManager::instance->audioClick;
  // Each click draws a pitch of its own, so an untouched one shows a click that stayed silent.
  constexpr float kUntouched = 5;
  const auto clicks = [&] {
    click.pitch = kUntouched;
    MenuAudioManager::playClickSound();
    return click.pitch != kUntouched;
  };
  // The scene has only just come up, so the click is refused. The same call passes 3.1 s later.
  EXPECT_FALSE(clicks());
  game.Run(3.1);
  EXPECT_TRUE(clicks());
  EXPECT_GE(click.pitch, 0.8f);
  EXPECT_LE(click.pitch, 1.2f);
  EXPECT_TRUE(click.IsPlaying());
  game.Run(0.1);
  // A click 0.1 s after a heard one is swallowed and one 0.25 s after it sounds, so the shortest
  // gap lies between the two.
  EXPECT_FALSE(clicks());
  game.Run(0.15);
  EXPECT_TRUE(clicks());
}

TEST(MenuAudio, TheShowroomAircraftFollowsTheStoredVolumes) {
  Harness game;
  Preferences::SetFloat("OPTIONS_VOLUME_SFX", 0.5f);
  Preferences::SetFloat("OPTIONS_VOLUME_MASTER", 1);
  game.UntilMenu();
  const MenuSpawnController& showroom = *Scene::Find<MenuSpawnController>();
  ASSERT_TRUE(game.RunUntil([&] { return showroom.aircraft && showroom.aircraftLoaded; }, 10));
  EXPECT_NEAR(showroom.aircraft->soundsManager->aircraftSoundVolume, 0.09f, 1e-4f);
}

}  // namespace
}  // namespace kv
