#pragma once

#include "online/rooms/network_view.h"

namespace kv {

/// The flight scene's side of the room: it makes the local player's networked object, introduces them to newcomers,
/// and goes back to the menu when the room is lost. Outside a multiplayer flight it does nothing.
class MultiplayerManager : public RoomBehaviour {
 public:
  /// The return to the menu has been asked for.
  bool LoadingMenu = false;

  /// The networked object, made from this packaged template. Outside a room it is null, and the menu is loaded.
  Object* Initialize(const std::string& AirplaneResourceName);
  /// On the master client: lists the room only while it has space.
  void CheckRoomCapacity();
  void LeaveRoom();

  void OnStart() override;
  void OnDestroy() override;

  void OnPlayerArrived(const RoomPlayer& player) override;
  void OnPlayerDeparted(const RoomPlayer& player) override;
  void OnRoomLeft() override { ReturnToMenu(); }
  void OnServerUnreachable(std::string_view /*cause*/) override { ReturnToMenu(); }
  void OnServerLost(std::string_view cause) override;
  void OnMasterChanged(PlayerId master) override;

 private:
  void ReturnToMenu();
};

/// Hides its object in a multiplayer flight, such as a button that would reload the scene and so leave the room.
class HideInMultiplayer : public Component {
 public:
  void OnStart() override;
};

}  // namespace kv
