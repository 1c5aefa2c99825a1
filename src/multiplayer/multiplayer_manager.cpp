/*
 * Keeps the flight in step with the room. Arrivals are sent the local player's configuration,
 * departures have their objects destroyed, and both update whether the room is listed. Leaving the
 * room or failing to reach the server leads to ReturnToMenu, which loads the menu once.
 */
#include "multiplayer/multiplayer_manager.h"

#include "framework/kv_tools.h"
#include "multiplayer/multiplayer_play_button.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "online/rooms/room_network.h"

namespace kv {
namespace {

constexpr Vec3 kCreationPosition{0, 0.5f, 0};

std::string Label(const RoomPlayer& player) { return fmt::format("#{} '{}'", player.id, player.name); }

}  // namespace

void MultiplayerManager::OnStart() {
  if (!MultiplayerPlayButton::IsMultiplayerGame) SetEnabled(false);
}

Object* MultiplayerManager::Initialize(const std::string& AirplaneResourceName) {
  Object* player = RoomNetwork::Instance().CreateNetworkedObject(AirplaneResourceName, kCreationPosition, Quat());
  if (!player) ReturnToMenu();
  return player;
}

void MultiplayerManager::CheckRoomCapacity() {
  RoomClient& client = RoomNetwork::Instance().Client();
  // With a limit of 255 the room is hidden at 255 players and listed again when a departure makes
  // it 254.
  if (client.IsMaster()) client.SetRoomVisible(std::ssize(client.Room().players) != client.Room().playerLimit);
}

void MultiplayerManager::LeaveRoom() { RoomNetwork::Instance().Client().LeaveRoom(); }

void MultiplayerManager::OnPlayerArrived(const RoomPlayer& player) {
  if (!MultiplayerPlayButton::IsMultiplayerGame) return;
  CheckRoomCapacity();
  // This sends nothing while the local aircraft is not initialized; the newcomer is then told by
  // the broadcast at the end of that initialization.
  PlayerMutiplayerController::SendConfiguration(player.id);
  LogInfo("Player joined: {}", Label(player));
}

void MultiplayerManager::OnPlayerDeparted(const RoomPlayer& player) {
  if (!MultiplayerPlayButton::IsMultiplayerGame) return;
  CheckRoomCapacity();
  LogInfo("Clean up after player {}", Label(player));
  RoomNetwork::Instance().DestroyObjectsOf(player.id);
  LogInfo("Player left: {}", Label(player));
}

void MultiplayerManager::OnServerLost(std::string_view cause) { LogInfo("Disconnected: {}", cause); }

void MultiplayerManager::OnMasterChanged(PlayerId master) { LogInfo("The master client is now #{}", master); }

void MultiplayerManager::ReturnToMenu() {
  // Several room events can ask for the menu, and only the first gets through. Outside multiplayer
  // the flag is left untouched, because the first test ends the condition.
  if (!MultiplayerPlayButton::IsMultiplayerGame || std::exchange(LoadingMenu, true)) return;
  // The room may be lost while the game is paused, and the menu would then stand still.
  if (Time::Scale() == 0) KVTools::PauseGame(false, false);
  KVTools::LoadScene(MultiplayerPlayButton::SceneNameMenu);
}

void MultiplayerManager::OnDestroy() {
  // There may be no network object when the scene is torn down, hence the null test.
  RoomNetwork* network = RoomNetwork::Existing();
  if (network && network->Client().LeaveRoom()) LogInfo("Client state: {}", EnumName(network->Client().GetState()));
}

void HideInMultiplayer::OnStart() {
  if (MultiplayerPlayButton::IsMultiplayerGame) Owner()->SetActive(false);
}

}  // namespace kv
