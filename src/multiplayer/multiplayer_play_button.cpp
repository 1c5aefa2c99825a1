/*
 * A click runs Attempt, which connects, waits for the lobby and calls StartGame, and that asks for
 * the city's room. From there the callbacks take over: a refused join tries to create the room, a
 * refused creation tries to join again, and entering loads the game scene. Fail ends the attempt
 * from any of these stages. The two static flags outlive the scene, so OnStart brings them back in
 * line with the connection.
 */
#include "multiplayer/multiplayer_play_button.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "framework/kv_tools.h"
#include "menus/aircraft/menu_free_flight_selection.h"
#include "multiplayer/local_room_host.h"
#include "online/rooms/room_network.h"
#include "services/kv_analytics_manager.h"
#include "services/kv_social.h"

namespace kv {
namespace {

constexpr float LoopDelay = 0.5f;  // s
constexpr float TimeOutTime = 20;  // s
constexpr float DelayWait = 3;     // s
// 60 polls of 0.5 s make the 30 seconds that PollFor waits.
constexpr int kMaxPolls = 60;

constexpr std::string_view kTryingToConnect = "Trying to Connect...";
constexpr std::string_view kTimedOut = "Connection Timeout, Please check your Connection and try again";
constexpr std::string_view kCannotConnect = "Can't connect to the server. Check your network connection status.";

RoomClient& Client() { return RoomNetwork::Instance().Client(); }
bool IsIdle() { return Client().GetState() == RoomClient::State::Idle; }
bool IsConnected() { return RoomNetwork::Instance().IsConnected(); }

constexpr std::string_view kDefaultCity = "saintmartin";

// A blank city is no choice at all, and can name no room.
std::string ChosenCity() {
  const std::string city(Trim(Preferences::GetString("FREEFLIGHT_CITY", kDefaultCity)));
  // The default passed above covers a preference that was never set; this covers one that is
  // stored blank.
  return city.empty() ? std::string(kDefaultCity) : city;
}

std::string SocialName() {
  try {
    return KVTools::Social()->GetUserName();
  } catch (const std::exception& failure) {
    LogError("{}", failure.what());
    return "Player";
  }
}

}  // namespace

void MultiplayerPlayButton::OnStart() {
  IsMultiplayerGame = false;
  // The connection may have gone, or a room been reached, while no scene was listening.
  RoomNetwork* network = RoomNetwork::Existing();
  if (!network || !network->IsConnected()) OnLobbyJoined = false;
  // Joining starts from the lobby, so a room still held from a flight is given up first.
  if (network) network->Client().LeaveRoom();
}

void MultiplayerPlayButton::Clicked() {
  // The game scene is already loading by then, and another attempt would disturb the room just
  // entered.
  if (enteredRoom_) return;
  StopRoutine(attempt_);
  // The hide call left by an earlier failure would otherwise close the panel in the middle of the
  // new attempt.
  CancelCall(hidePanel_);
  attempt_ = StartRoutine(Attempt());
}

Routine MultiplayerPlayButton::Attempt() {
  CancelConnection = false;
  ShowStatus("Creating Peer...");
  // A client that is neither idle nor connected is between states, so this waits for it to settle
  // before choosing whether to connect.
  if (!IsConnected()) co_await PollFor([] { return IsIdle() || IsConnected(); });
  if (CancelConnection) co_return;

  co_await Seconds(LoopDelay);
  ShowStatus(kTryingToConnect);
  if (IsIdle()) {
    const std::optional<ServerAddress> server = LocalRoomHost::FindOrStartServer();
    if (!server) co_return OnServerUnreachable("the address is not HOST[:PORT]");
    Client().Connect(*server, _gameVersion);
  }
  co_await PollFor(IsConnected);
  // PollFor returns no result; a timeout shows only in this flag, which Fail sets.
  if (CancelConnection) co_return;

  co_await Seconds(LoopDelay);
  co_await LoadMultiplayerPreferences();
}

Routine MultiplayerPlayButton::PollFor(bool (*condition)()) {
  for (int polls = 0; polls < kMaxPolls; ++polls) {
    // The wait comes before the test, so even a condition that already holds costs half a second.
    co_await Seconds(LoopDelay);
    if (condition()) co_return;
  }
  co_await Seconds(LoopDelay);
  Fail(kTimedOut);
}

Routine MultiplayerPlayButton::LoadMultiplayerPreferences() {
  if (OnLobbyJoined) co_return StartGame();
  ShowStatus(kTryingToConnect);
  // Set before the lobby is requested, because OnLobbyEntered starts the game only when it finds
  // this flag.
  StartGameAfterConnect = true;
  CancelTimeout = false;
  Client().JoinLobby();  // The first request is missed when the connection came while another scene was showing.
  co_await Seconds(TimeOutTime);
  // When the lobby answers during the wait, StartGame has set the flag and this routine ends
  // quietly instead of failing a game that is under way.
  if (!CancelTimeout) Fail(kTimedOut);
}

void MultiplayerPlayButton::StartGame() {
  CancelTimeout = true;
  StartGameAfterConnect = false;
  IsMultiplayerGame = true;
  SetPlayerName(SocialName());
  Preferences::SetString("GAME_MODE", "MULTIPLAYER");
  Preferences::Save();
  const std::string aircraft = Preferences::GetString(MenuFreeFlightSelection::playerPrefLastAircraftSelected);
  KVAnalyticsManager::SendAnalyticEventMultiplayer(
      aircraft, Preferences::GetInt(MenuFreeFlightSelection::playerPrefLastLiveryOfAircraft + aircraft), ChosenCity(),
      Preferences::GetString("FREEFLIGHT_AIRPORT"), Preferences::GetString("DESIRED_SPAWNPOINT"), 0);
  // Each start may create a room once; OnJoinRefused uses this up.
  triedToCreate_ = false;
  Connect();
}

void MultiplayerPlayButton::SetPlayerName(std::string value) {
  if (value.empty()) value = fmt::format("Player{}", Random::Integer(0, 1000));
  // The client gets the name with a trailing space, while the preference keeps it without one.
  Client().SetPlayerName(value + " ");
  Preferences::SetString(playerNamePrefKey, value);
  LogInfo("Player's name updated.");
}

void MultiplayerPlayButton::Connect() {
  ShowStatus("Searching for a room...");
  selectedCityName = ChosenCity();
  // True means only that the request went out. The outcome arrives later in OnRoomEntered or
  // OnJoinRefused.
  if (Client().JoinRoom(selectedCityName)) return;
  LogInfo("Failed To Join Room");
  // Nothing will answer, and the panel would hold the menu for ever.
  Fail(kCannotConnect);
}

void MultiplayerPlayButton::OnServerReached() { Client().JoinLobby(); }

void MultiplayerPlayButton::OnLobbyEntered() {
  OnLobbyJoined = true;
  if (!StartGameAfterConnect) return;
  ShowStatus("Starting Game...");
  StartGame();
}

void MultiplayerPlayButton::OnJoinRefused(RoomRefusal refusal) {
  LogInfo("Room \"{}\" not joined: {}", selectedCityName, ToText(refusal));
  // The flag stops the join and create requests from chasing each other. A first refusal leads to
  // a creation; if that is refused too, Connect joins once more, and a second refused join fails.
  // A full room fails at once, since creating one of the same name cannot help.
  if (refusal == RoomRefusal::RoomFull || std::exchange(triedToCreate_, true)) return Fail(kCannotConnect);
  if (Client().CreateRoom(selectedCityName, MaxPlayersPerRoom)) return;
  LogInfo("Failed To Create Room");
  Fail(kCannotConnect);
}

// Somebody else created the room between our two requests.
void MultiplayerPlayButton::OnCreateRefused(RoomRefusal refusal) {
  LogInfo("Room \"{}\" not created: {}", selectedCityName, ToText(refusal));
  Connect();
}

void MultiplayerPlayButton::OnRoomEntered(bool created) {
  LogInfo("Room \"{}\" {}", selectedCityName, created ? "created" : "joined");
  enteredRoom_ = true;
  // The routine may still be waiting for its lobby timeout while the scene loads.
  StopRoutine(attempt_);
  RoomNetwork::Instance().LoadScene(SceneNameGame);
}

void MultiplayerPlayButton::OnServerUnreachable(std::string_view cause) {
  const std::string& server = OnlineSettings::Current().server;
  LogWarning("Failed to connect to {}: {}", server.empty() ? "this machine" : server, cause);
  Fail(kCannotConnect);
}

void MultiplayerPlayButton::OnServerLost(std::string_view cause) {
  LogInfo("Disconnected: {}", cause);
  OnLobbyJoined = false;
  // Without an attempt or a starting game the loss stays silent. Both tests are needed, as the
  // routine may have finished while the room request is still unanswered.
  if (IsMultiplayerGame || IsPending(attempt_)) Fail(kCannotConnect);
}

void MultiplayerPlayButton::Fail(std::string_view message) {
  CancelConnection = true;
  StartGameAfterConnect = false;
  // Or the next flight, of whatever kind, would look for a room.
  IsMultiplayerGame = false;
  ShowStatus(message);
  // An older hide call would cut this message short of its three seconds.
  CancelCall(hidePanel_);
  hidePanel_ = CallAfter(DelayWait, [this] {
    controlPanel->SetActive(false);
    progressText->text.clear();
  });
  // Fail can be running inside this very routine, through PollFor or the lobby timeout, so
  // stopping it comes after all the other work.
  StopRoutine(attempt_);
}

void MultiplayerPlayButton::ShowStatus(std::string_view message) {
  controlPanel->SetActive(true);
  progressText->text = message;
}

}  // namespace kv
