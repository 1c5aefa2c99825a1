// A driven game against a server that lies to it or floods it.
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "kvtool/load/hostile_server.h"
#include "kvtool/online/scripted_players.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "online/rooms/room_network.h"

namespace kv::tool {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// That player's object, with their name tag made.
const PlayerMutiplayerController* Controller(PlayerId player) {
  for (const PlayerMutiplayerController* controller : Scene::FindAll<PlayerMutiplayerController>()) {
    if (controller->View()->Id().owner == player && controller->Configured) return controller;
  }
  return nullptr;
}

/// In the room, and near enough to be flown as a proxy.
bool FlyingBeside(PlayerId player) {
  const PlayerMutiplayerController* controller = Controller(player);
  return RoomNetwork::Instance().IsInRoom() && RoomNetwork::Instance().Client().Room().players.contains(player) &&
         controller && controller->DoAIInstantiatedAircraftUpdate;
}

}  // namespace

Data RunHostility(Hostility hostility, double seconds) {
  constexpr double kLeastSeconds = 12;
  constexpr double kMostWallSecondsPerSecond = 1.5;
  constexpr double kMostSecondsToMeetOrLeave = 10;
  /// The game's own rate: ten states and two heartbeats.
  constexpr double kLeastPacketsPerSecond = 10;
  /// Now and then, as each cause is limited to, but nothing like once a frame.
  constexpr double kMostLinesPerSecond = 5;
  constexpr size_t kLinesShown = 6;
  seconds = std::max(seconds, kLeastSeconds);

  HostileServer server;
  HarnessOptions options;
  options.game.online.server = fmt::format("127.0.0.1:{}", server.Port());
  options.realtime = true;
  Harness game(options);
  EnterRoom(game);
  if (!game.RunUntil([] { return FlyingBeside(HostileServer::kFriendlyPlayer); }, 20)) {
    throw HarnessError("the game never flew beside the friendly player");
  }

  int errors = 0;
  int lines = 0;
  std::set<std::string> distinct;
  const LogListener listener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Info) return;
    ++lines;
    errors += level == LogLevel::Error ? 1 : 0;
    if (distinct.size() < kLinesShown) distinct.emplace(line);
  });
  int lostLines = 0;
  const LogListener lost([&lostLines](LogLevel /*level*/, std::string_view line) {
    if (line.starts_with("Disconnected: ")) ++lostLines;
  });

  server.Start(hostility);
  const Clock::time_point start = Clock::now();
  const auto elapsed = [&start] { return Seconds(Clock::now() - start).count(); };
  constexpr int kFramesPerSecond = 60;
  double worstSecond = 0;
  Clock::time_point secondStart = start;
  std::optional<double> metNewcomer;
  std::optional<double> leftRoom;
  for (int frame = 1; elapsed() < seconds; ++frame) {
    game.Frame();
    if (frame % kFramesPerSecond == 0) {
      const Clock::time_point now = Clock::now();
      worstSecond = std::max(worstSecond, Seconds(now - secondStart).count());
      secondStart = now;
    }
    if (!metNewcomer && Controller(HostileServer::kNewcomer)) metNewcomer = elapsed();
    if (!leftRoom && !RoomNetwork::Instance().IsInRoom()) leftRoom = elapsed();
  }
  const double lasted = elapsed();
  server.Stop();

  const bool friendlyStayed = FlyingBeside(HostileServer::kFriendlyPlayer);
  const bool inFlight = Scene::Name() == "GameScene" && RoomNetwork::Instance().IsInRoom();
  const double packetsPerSecond = static_cast<double>(server.PacketsHeard()) / lasted;
  const double statesPerSecond = static_cast<double>(server.StatesHeard()) / lasted;

  bool passed = worstSecond < kMostWallSecondsPerSecond && lines <= kMostLinesPerSecond * lasted;
  switch (hostility) {
    case Hostility::OwnPlayerLeaves:
      passed = passed && inFlight && friendlyStayed && packetsPerSecond >= kLeastPacketsPerSecond;
      break;
    case Hostility::UnreliableFlood: passed = passed && inFlight; break;
    case Hostility::OversizedMessage:
      passed = passed && ((metNewcomer && *metNewcomer <= kMostSecondsToMeetOrLeave) ||
                          (leftRoom && *leftRoom <= kMostSecondsToMeetOrLeave && lostLines > 0));
      break;
    case Hostility::BrokenMessages: passed = passed && inFlight && friendlyStayed; break;
  }

  Data shown = Data::List();
  for (const std::string& line : distinct) shown.Push(line);
  return Data::Map({{"attack", HostilityName(hostility)},
                    {"seconds", lasted},
                    {"hostile_messages", server.HostileSent()},
                    {"worst_second_s", worstSecond},
                    {"packets_per_second", packetsPerSecond},
                    {"states_per_second", statesPerSecond},
                    {"errors", errors},
                    {"log_lines", lines},
                    {"some_lines", shown},
                    {"friendly_stayed", friendlyStayed},
                    {"met_newcomer_s", metNewcomer ? Data(*metNewcomer) : Data()},
                    {"left_room_s", leftRoom ? Data(*leftRoom) : Data()},
                    {"ended", Scene::Name() == "MenuScene" ? "menu"
                              : inFlight                   ? "flight"
                                                           : "flight, out of the room"},
                    {"passed", passed}});
}

}  // namespace kv::tool
