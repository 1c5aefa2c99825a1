#include "kvtool/load/game_flood.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "kvtool/load/loopback_room_session.h"
#include "kvtool/online/scripted_players.h"
#include "online/rooms/room_network.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kAircraft = "air_grob";
constexpr std::chrono::milliseconds kSteadyCallInterval{200};
/// Past this many commands waiting for the client, the flood waits too, so that its own memory stays bounded.
constexpr size_t kMaxWaitingCommands = 50'000;

/// What a flooder sends, in turn: one of every call that the game knows, with a value that changes each round.
std::vector<CallArgument> FloodCall(int64_t round, std::string& name, const std::string& player) {
  const bool on = round % 16 < 8;
  switch (round % 8) {
    case 0: name = "ConfigNewPlayer"; return {std::string(kAircraft), 0, player, std::string("Trainer"), 0};
    case 1: name = "LightStateChanged"; return {1, on};
    case 2: name = "GearStateChanged"; return {on ? 4 : 1, 0};
    case 3: name = "FlapStateChanged"; return {on ? 1 : 0};
    case 4: name = "EngineStateChanged"; return {4, 0};
    case 5: name = "SpoilerStateChanged"; return {on};
    case 6: name = "AirplaneStateChanged"; return {true};
    default: name = "EngineDamageStateChanged"; return {2, 0, false};
  }
}

/// Marks the start of the room network's step in each frame.
class BeforeRoomNetwork : public Component {
 public:
  static constexpr int kOrder = RoomNetwork::kOrder - 1;
  void OnUpdate() override { started = Clock::now(); }
  Clock::time_point started;
};

/// Takes the time of the room network's step, which runs between this and `BeforeRoomNetwork`.
class AfterRoomNetwork : public Component {
 public:
  static constexpr int kOrder = RoomNetwork::kOrder + 1;
  void OnUpdate() override {
    const BeforeRoomNetwork* before = Get<BeforeRoomNetwork>();
    if (before)
      worstSeconds = std::max(worstSeconds, std::chrono::duration<double>(Clock::now() - before->started).count());
  }
  double worstSeconds = 0;
};

int64_t CountNameTags() {
  return std::ranges::count_if(Scene::FindAll<Text>(Search::All),
                               [](const Text* text) { return text->Owner()->Name().starts_with("HUDUserName - "); });
}

}  // namespace

/// The server's end of the one connection, on the server's thread.
class FloodingServer::Session : public LoopbackRoomSession {
 public:
  Session(FloodingServer& owner, const Options& options)
      : LoopbackRoomSession(0, 4096), owner_(owner), options_(options) {
    for (int index = 0; index < options.flooders; ++index) {
      players_.push_back(kFirstFlooder + static_cast<PlayerId>(index));
    }
  }

 private:
  void InRoom(Clock::time_point now, double seconds) override {
    Steady(now);
    if (owner_.flooding_) Flood(seconds);
  }

  /// Into a room where the steady player and the flooders are already flying.
  void EnterRoom(const std::string& room) override {
    constexpr uint8_t kPlayerLimit = 255;
    SendReliable(writer_.Begin(ServerMessage::RoomJoined, room, kPlayerLimit, true, kClientPlayer, kSteadyPlayer));
    Introduce(kSteadyPlayer, "Steady");
    for (const PlayerId flooder : players_) Introduce(flooder, fmt::format("Flood {}", flooder));
    const std::array<CallArgument, 5> steady{std::string(kAircraft), 0, std::string("Steady"), std::string("Trainer"),
                                             0};
    SendReliable(writer_.Begin(ServerMessage::Call, kSteadyPlayer, uint8_t{0}, "ConfigNewPlayer",
                               std::span<const CallArgument>(steady)));
  }

  void Introduce(PlayerId player, const std::string& name) {
    SendReliable(writer_.Begin(ServerMessage::PlayerJoined, false, player, name));
    const NetworkObjectSpawn spawn{std::string(kNetworkedPlayerTemplate), Position()};
    SendReliable(writer_.Begin(ServerMessage::ObjectCreated, player, uint8_t{0}, spawn));
  }

  void Steady(Clock::time_point now) {
    if (now >= nextSteadyCall_) {
      const std::array<CallArgument, 1> count{owner_.steadyCalls_.load()};
      SendReliable(writer_.Begin(ServerMessage::Call, kSteadyPlayer, uint8_t{0}, "FlapStateChanged",
                                 std::span<const CallArgument>(count)));
      ++owner_.steadyCalls_;
      nextSteadyCall_ = now + kSteadyCallInterval;
    }
    if (now >= nextSteadyState_) {
      SendState(kSteadyPlayer);
      nextSteadyState_ = now + kStateSendInterval;
    }
  }

  void Flood(double seconds) {
    if (players_.empty() || enet_list_size(&peer_->outgoingCommands) > kMaxWaitingCommands) return;
    callsDue_ += seconds * options_.callsPerSecond;
    statesDue_ += seconds * options_.statesPerSecond;
    std::string name;
    for (; callsDue_ >= 1; callsDue_ -= 1) {
      const int64_t sent = owner_.callsSent_++;
      const PlayerId flooder = players_[sent % players_.size()];
      const std::vector<CallArgument> arguments =
          FloodCall(sent / std::ssize(players_), name, fmt::format("Flood {}", flooder));
      SendReliable(writer_.Begin(ServerMessage::Call, flooder, uint8_t{0}, name, std::span(arguments)));
    }
    for (; statesDue_ >= 1; statesDue_ -= 1) SendState(players_[owner_.statesSent_++ % players_.size()]);
  }

  void SendState(PlayerId player) {
    const std::array<float, 3> at = Position();
    const std::array<float, 11> state{at[0], at[1], at[2], 0, 0, 0, 1, 2400, 0, 0, 0};
    SendUnreliable(writer_.Begin(ServerMessage::States, player, uint8_t{0}, RoomClient::StreamClock(),
                                 std::span<const float>(state)));
  }

  std::array<float, 3> Position() const {
    const std::scoped_lock lock(owner_.mutex_);
    return owner_.position_;
  }

  void SendReliable(const PacketWriter& packet) { Send(packet); }
  void SendUnreliable(const PacketWriter& packet) { Send(packet, Delivery::Unreliable); }

  FloodingServer& owner_;
  const Options options_;
  std::vector<PlayerId> players_;
  double callsDue_ = 0;
  double statesDue_ = 0;
  Clock::time_point nextSteadyCall_;
  Clock::time_point nextSteadyState_;
};

FloodingServer::FloodingServer(const Options& options)
    : session_(std::make_unique<Session>(*this, options)),
      thread_([this](const std::stop_token& stop) { session_->Serve(stop); }) {
  port_ = session_->Port();
}

FloodingServer::~FloodingServer() { thread_ = {}; }

void FloodingServer::Start(std::array<float, 3> position) {
  {
    const std::scoped_lock lock(mutex_);
    position_ = position;
  }
  flooding_ = true;
}

Data RunGameFlood(double seconds) {
  constexpr int kFlooders = 20;
  constexpr double kRate = 10'000;
  /// A frame at 60 a second has 16 ms; the room's share of it, as `kvtool bench room` measures it, is a few.
  constexpr double kMaxPollMs = 8;
  constexpr double kDrainSeconds = 2;

  FloodingServer server({.flooders = kFlooders, .callsPerSecond = kRate, .statesPerSecond = kRate});
  HarnessOptions options;
  options.game.online.localRoomPort = server.Port();  // The game joins the server it finds on that port.
  options.realtime = true;
  Harness game(options);
  EnterRoom(game);

  int logLines = 0;
  const LogListener listener([&logLines](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning && line.starts_with("[RoomClient]")) ++logLines;
  });
  Object* network = RoomNetwork::Instance().Owner();
  network->Add<BeforeRoomNetwork>();
  const Ref<AfterRoomNetwork> timer = network->Add<AfterRoomNetwork>();
  const RoomClient& client = RoomNetwork::Instance().Client();

  const Vec3 above = GameManager::AircraftPosition() + kUp * 300.0f;
  server.Start({above.x, above.y, above.z});
  const Clock::time_point start = Clock::now();
  size_t heldPeak = 0;
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    game.Frame();
    heldPeak = std::max(heldPeak, client.HeldBytes());
  }
  server.Stop();
  const double flooded = std::chrono::duration<double>(Clock::now() - start).count();
  game.Run(kDrainSeconds);

  constexpr double kMegabyte = 1 << 20;
  const double worstPollMs = timer->worstSeconds * 1000;
  const bool passed = RoomNetwork::Instance().IsInRoom() && logLines == 1 &&
                      heldPeak < RoomLink::kMaxUnreadReliableBytes && worstPollMs < kMaxPollMs &&
                      CountNameTags() == kFlooders + 1 && CountProxies() == kFlooders + 1 && game.Errors() == 0;
  return Data::Map({{"attack", "flood the game"},
                    {"calls_per_second", static_cast<double>(server.CallsSent()) / flooded},
                    {"states_per_second", static_cast<double>(server.StatesSent()) / flooded},
                    {"worst_poll_ms", worstPollMs},
                    {"held_mb_peak", static_cast<double>(heldPeak) / kMegabyte},
                    {"log_lines", logLines},
                    {"passed", passed}});
}

}  // namespace kv::tool
