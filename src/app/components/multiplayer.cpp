/*
 * Registers the multiplayer types in two calls: first the play button, the manager,
 * HideInMultiplayer and the bots, then the network types and the player's controller.
 */
#include "app/components/components.h"
#include "multiplayer/bots_manager.h"
#include "multiplayer/multiplayer_manager.h"
#include "multiplayer/multiplayer_play_button.h"
#include "multiplayer/player_mutiplayer_controller.h"

namespace kv {

void RegisterMultiplayerComponents() {
  RegisterComponents<MultiplayerPlayButton, MultiplayerManager, HideInMultiplayer, BotsManager>();
  RegisterComponents<NetworkView, NetworkBehaviour, PlayerMutiplayerController>();
}

}  // namespace kv
