/*
 * Puts statics that outlive a scene back to their starting values, class by class, so that a
 * second game in the same process inherits nothing from them. A new static that must not carry
 * over needs its own line here.
 */
#include "framework/kv_run_state.h"

#include "aircraft/presentation/kv_aircraft_light.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "framework/kv_asset_bundle.h"
#include "framework/kv_loading_scene.h"
#include "framework/kv_tools.h"
#include "hud/instruments/boeing_alt_speed.h"
#include "hud/messages/fadeout.h"
#include "hud/screens/top_bar_menu.h"
#include "menus/launch/fuel_bar_controller.h"
#include "menus/menu_audio_manager.h"
#include "multiplayer/multiplayer_play_button.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "session/game_manager.h"

namespace kv {

// The static references to components need nothing: they read as empty once the last game's objects are gone.
void ResetRunState() {
  // From here on KVTools::Instance() would find or build a new singleton and start the services
  // again, so the steps below must not call it.
  KVTools::ResetRunState();
  KVLoadingScene::nextSceneName.clear();
  KVAssetBundle::UnloadAllAssetBundles();
  GameManager::ResetRunState();

  BOEINGAltSpeed::shown = false;
  Fadeout::isEnabled = true;
  // Subscribers from the last game would otherwise still be called.
  Fadeout::OnFadeDone().Clear();
  TopBarMenu::FreeFlightPressed = TopBarMenu::MissionPressed = false;

  MenuAudioManager::volumeMaster = MenuAudioManager::volumeMusic = MenuAudioManager::volumeSFX = 1;
  MenuAudioManager::updateMusicVolume = false;
  FuelBarController::IsInGame = false;

  // The flags are cleared together with the player's details, so the new game does not begin as
  // the last multiplayer one.
  MultiplayerPlayButton::IsMultiplayerGame = MultiplayerPlayButton::OnLobbyJoined = false;
  PlayerMutiplayerController::Initialized = false;
  PlayerMutiplayerController::MyName.clear();
  PlayerMutiplayerController::MyAircraftTitle.clear();
  PlayerMutiplayerController::MyLiveryName = PlayerMutiplayerController::MyFlagIndex = 0;

  KVAircraftSoundManager::isInsideCockpit = false;
  KVAircraftLight::indexForLight = 0;
}

}  // namespace kv
