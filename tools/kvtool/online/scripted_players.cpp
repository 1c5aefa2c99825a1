/*
 * Runs extra players as clients of a room and helps a harness to join them there. Each client
 * connects when it is added, then joins the room and announces its aircraft from its listener
 * callbacks. One thread steps all the clients in turn, and the public methods share its mutex, so
 * a player can be changed between two steps.
 */
#include "kvtool/online/scripted_players.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "multiplayer/multiplayer_play_button.h"
#include "multiplayer/player_mutiplayer_controller.h"

namespace kv::tool {

class ScriptedPlayers::Client : private RoomListener, private RoomObjectListener {
 public:
  Client(const ServerAddress& server, std::string room, ScriptedPlayer script)
      : player(std::move(script)), room_(std::move(room)) {
    client.SetPlayerName(player.name);
    client.Connect(server, "1");
  }

  void Step() {
    constexpr float kEngineRpm = 2400;
    if (const uint32_t now = RoomClient::StreamClock(); now >= nextState_) {
      nextState_ = now + static_cast<uint32_t>(kStateSendInterval.count());
      // Worked out from the start each time, not added up, so uneven steps cause no drift: 2500 ms
      // at 40 m/s is 100 m from the start.
      const Vec3 at = player.position + player.velocity * (static_cast<float>(now - start_) / 1000);
      const Quat& turn = player.rotation;
      client.SendState(object, std::array{at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w, kEngineRpm, 0.f, 0.f, 0.f});
    }
    client.Poll();
  }

  ScriptedPlayer player;
  RoomClient client{*this, *this, RoomLink::Upkeep::Caller};
  NetworkObjectId object;

 private:
  void OnServerReached() override { client.JoinRoom(room_); }
  void OnRoomEntered(bool /*created*/) override {
    // The object has to exist before the call below, which is made on it. The arguments there go
    // in the order of the call, not of ScriptedPlayer's fields.
    object = client.CreateObject({std::string(kNetworkedPlayerTemplate)}).value();
    const std::array<CallArgument, 5> arguments{player.aircraft, player.livery, player.name, player.title, player.flag};
    client.Call(object, kAllPlayers, "ConfigNewPlayer", arguments);
  }

  std::string room_;
  uint32_t start_ = RoomClient::StreamClock();
  uint32_t nextState_ = 0;
};

// The thread is the last member, so the mutex and the list exist before it starts, and it is
// stopped and joined before they go. It sleeps without the lock, which leaves the other methods
// their chance to take it.
ScriptedPlayers::ScriptedPlayers(ServerAddress server, std::string room)
    : server_(std::move(server)), room_(std::move(room)), thread_([this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          const std::scoped_lock lock(mutex_);
          for (Client& client : clients_) client.Step();
        }
      }) {}

// Defined here because destroying the list needs the complete Client.
ScriptedPlayers::~ScriptedPlayers() = default;

// The caller must already hold the mutex, which can't be locked twice by one thread. Among equal
// names the first added is found.
std::list<ScriptedPlayers::Client>::iterator ScriptedPlayers::Find(std::string_view player) {
  const auto found = std::ranges::find_if(clients_, [&](const Client& client) { return client.player.name == player; });
  if (found == clients_.end()) throw HarnessError("there is no such scripted player");
  return found;
}

void ScriptedPlayers::Add(const ScriptedPlayer& player) {
  const std::scoped_lock lock(mutex_);
  // Built in place in a list, whose elements stay put: the RoomClient inside is given references
  // to its Client.
  clients_.emplace_back(server_, room_, player);
}

void ScriptedPlayers::Call(std::string_view player, std::string_view name, const std::vector<CallArgument>& arguments) {
  const std::scoped_lock lock(mutex_);
  Client& caller = *Find(player);
  if (!caller.client.Call(caller.object, kAllPlayers, name, arguments))
    throw HarnessError("the call could not be made");
}

void ScriptedPlayers::Move(std::string_view player, Vec3 position) {
  const std::scoped_lock lock(mutex_);
  // This is the start of the line Step works from, so the motion since the client was made is
  // still added to it.
  Find(player)->player.position = position;
}

void ScriptedPlayers::Remove(std::string_view player) {
  const std::scoped_lock lock(mutex_);
  clients_.erase(Find(player));
}

void EnterRoom(Harness& game) {
  game.UntilMenu();
  Ref<MultiplayerPlayButton>(Scene::Find<MultiplayerPlayButton>())->Clicked();
  game.UntilFlight(60);
}

int CountProxies() {
  const std::vector<PlayerMutiplayerController*> players = Scene::FindAll<PlayerMutiplayerController>();
  return static_cast<int>(
      std::ranges::count(players, true, &PlayerMutiplayerController::DoAIInstantiatedAircraftUpdate));
}

}  // namespace kv::tool
