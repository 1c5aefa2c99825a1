#pragma once

#include <functional>
#include <thread>

#include "online/rooms/room_client.h"

namespace kv {

/// Runs `step` about every two milliseconds of real time until it returns true; false when the time runs out.
bool PollUntil(const std::function<bool()>& step, double limitSeconds = 20);

/// A room client that writes down what it hears, as lines such as "arrived Bea".
class RecordingClient : private RoomListener, private RoomObjectListener {
 public:
  RecordingClient(uint16_t port, std::string_view name, std::string_view version = "1");

  /// Polls until this line has been heard.
  bool Hears(const std::string& line);
  /// Joins the room or else creates it, and makes the player's object.
  void Enter(std::string_view room, uint8_t playerLimit = 255);
  bool Call(PlayerId target, std::string_view name, const std::vector<CallArgument>& arguments = {});

  RoomClient client{*this, *this};
  NetworkObjectId object;
  std::vector<std::string> heard;
  /// The newest state of each other player's object.
  std::map<PlayerId, std::vector<float>> states;

 private:
  void OnServerReached() override { heard.emplace_back("connected"); }
  void OnServerUnreachable(std::string_view /*cause*/) override { heard.emplace_back("unreachable"); }
  void OnServerLost(std::string_view /*cause*/) override { heard.emplace_back("lost"); }
  void OnLobbyEntered() override { heard.emplace_back("lobby"); }
  void OnRoomEntered(bool created) override { heard.emplace_back(created ? "created" : "joined"); }
  void OnJoinRefused(RoomRefusal refusal) override { heard.emplace_back(ToText(refusal)); }
  void OnCreateRefused(RoomRefusal refusal) override { heard.emplace_back(ToText(refusal)); }
  void OnRoomLeft() override { heard.emplace_back("left"); }
  void OnPlayerArrived(const RoomPlayer& player) override { heard.push_back("arrived " + player.name); }
  void OnPlayerDeparted(const RoomPlayer& player) override { heard.push_back("departed " + player.name); }
  void OnMasterChanged(PlayerId master) override { heard.push_back("master " + NameOf(master)); }
  void OnObjectCreated(NetworkObjectId id, const NetworkObjectSpawn& /*spawn*/) override {
    heard.push_back("object of " + NameOf(id.owner));
  }
  void OnObjectDestroyed(NetworkObjectId /*id*/) override { heard.emplace_back("object gone"); }
  void OnCall(NetworkObjectId id, std::string_view name, std::span<const CallArgument> arguments) override;
  void OnState(NetworkObjectId id, uint32_t /*sentAt*/, std::span<const float> values) override {
    states[id.owner].assign(values.begin(), values.end());
  }
  std::string NameOf(PlayerId player) const { return client.Room().players.at(player).name; }
};

/// A bad line on loopback between one client and a room server: each way, it drops datagrams and delays the rest.
class LossyRelay {
 public:
  LossyRelay(uint16_t serverPort, float lossShare, std::chrono::milliseconds delay);
  ~LossyRelay();

  uint16_t Port() const { return port_; }

 private:
  int socket_;
  uint16_t port_ = 0;
  std::jthread thread_;
};

}  // namespace kv
