#pragma once

#include "online/rooms/network_view.h"
#include "online/rooms/room_client.h"

namespace kv {

/// The room client's place in the engine. It lives across scenes, hands the service's reports to every
/// `RoomBehaviour`, keeps the room's networked objects in the scene and runs their state streams.
class RoomNetwork : public Component, private RoomListener, private RoomObjectListener {
 public:
  /// Ahead of the game, so that a frame acts on what has just arrived.
  static constexpr int kOrder = -100;

  /// Made on first use.
  static RoomNetwork& Instance();
  /// Null until then.
  static RoomNetwork* Existing();
  static void AddListener(RoomBehaviour* listener);

  RoomClient& Client() { return client_; }
  bool IsConnected() const { return client_.GetState() >= RoomClient::State::Ready; }
  bool IsInRoom() const { return client_.GetState() == RoomClient::State::InRoom; }

  /// Makes an object from a packaged template on every client of the room. Null outside a room.
  Object* CreateNetworkedObject(const std::string& templateName, Vec3 position, Quat rotation);
  void DestroyObjectsOf(PlayerId owner);
  /// Loads in the background, and holds the room's messages back until the new scene has started.
  void LoadScene(std::string_view name);

  void OnUpdate() override;

 private:
  friend class NetworkView;

  template <class... Parameters, class... Arguments>
  static void Report(void (RoomListener::*report)(Parameters...), const Arguments&... arguments);
  Object* Spawn(NetworkObjectId id, const NetworkObjectSpawn& spawn, bool mine);
  void Forget(NetworkObjectId id);
  NetworkBehaviour* Observed(NetworkObjectId id) const;
  void SendStates();
  void PlayStates() const;
  Routine ReleaseMessages();

  void OnServerReached() override;
  void OnServerUnreachable(std::string_view cause) override;
  void OnServerLost(std::string_view cause) override;
  void OnLobbyEntered() override;
  void OnRoomEntered(bool created) override;
  void OnJoinRefused(RoomRefusal refusal) override;
  void OnCreateRefused(RoomRefusal refusal) override;
  void OnRoomLeft() override;
  void OnPlayerArrived(const RoomPlayer& player) override;
  void OnPlayerDeparted(const RoomPlayer& player) override;
  void OnMasterChanged(PlayerId master) override;
  void OnObjectCreated(NetworkObjectId object, const NetworkObjectSpawn& spawn) override;
  void OnObjectDestroyed(NetworkObjectId object) override;
  void OnCall(NetworkObjectId object, std::string_view name, std::span<const CallArgument> arguments) override;
  void OnState(NetworkObjectId object, uint32_t sentAt, std::span<const float> values) override;

  RoomClient client_{*this, *this};
  std::map<NetworkObjectId, Ref<NetworkView>> views_;
  /// On the device's clock, which is what the server measures a client's rate by.
  std::chrono::steady_clock::time_point nextSend_;
};

}  // namespace kv
