#pragma once

#include "online/rooms/network_view.h"

namespace kv {

class Text;

/// Takes the player from the menu into the room of the chosen city, and shows how that goes in a status panel.
class MultiplayerPlayButton : public RoomBehaviour {
 public:
  static constexpr std::string_view playerNamePrefKey = "PlayerName";
  static constexpr std::string_view SceneNameMenu = "MenuScene";
  static constexpr std::string_view SceneNameGame = "GameScene";

  /// The coming or running flight is a multiplayer one.
  static inline bool IsMultiplayerGame = false;
  /// The client is in the service's lobby.
  static inline bool OnLobbyJoined = false;

  /// The running attempt has failed.
  bool CancelConnection = false;
  /// The game has started, so the wait for the lobby must not time out.
  bool CancelTimeout = false;
  bool StartGameAfterConnect = false;
  uint8_t MaxPlayersPerRoom = 255;
  Ref<Text> progressText;
  Ref<Object> controlPanel;
  /// The room of the running attempt.
  std::string selectedCityName;

  /// Starts an attempt, in place of any that is running.
  void Clicked();
  /// An empty one becomes "Player" and a number.
  void SetPlayerName(std::string value);

  void Describe(Fields& fields) override {
    KV_REQUIRED(progressText, controlPanel);
    KV_FIELDS(MaxPlayersPerRoom, _gameVersion);
    KV_OPERATIONS(Clicked);
  }
  void OnStart() override;

  void OnServerReached() override;
  void OnServerUnreachable(std::string_view cause) override;
  void OnServerLost(std::string_view cause) override;
  void OnLobbyEntered() override;
  void OnRoomEntered(bool created) override;
  void OnJoinRefused(RoomRefusal refusal) override;
  void OnCreateRefused(RoomRefusal refusal) override;

 private:
  Routine Attempt();
  /// Polls for half a minute; sets `CancelConnection` when that is not enough.
  Routine PollFor(bool (*condition)());
  Routine LoadMultiplayerPreferences();
  void StartGame();
  void Connect();
  /// Ends the attempt, and shows why for a few seconds.
  void Fail(std::string_view message);
  void ShowStatus(std::string_view message);

  /// Only clients with the same one meet.
  std::string _gameVersion = "1";
  TaskId attempt_{};
  TaskId hidePanel_{};
  bool triedToCreate_ = false;
  bool enteredRoom_ = false;
};

}  // namespace kv
