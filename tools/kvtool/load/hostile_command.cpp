// A hostile room server on its own, for a game that `kvtool drive --realtime --server` runs.
#include <fmt/format.h>

#include <thread>

#include "engine/core/text.h"
#include "kvtool/command.h"
#include "kvtool/load/hostile_server.h"

namespace kv::tool {
namespace {

using Clock = std::chrono::steady_clock;

bool ServeHostile(const Command::Arguments& arguments) {
  constexpr double kLongestSeconds = 600;
  constexpr auto kLongestWaitForTheGame = std::chrono::minutes(2);
  constexpr auto kPoll = std::chrono::milliseconds(20);
  const std::optional<Hostility> hostility = HostilityNamed(arguments.at("--attack"));
  if (!hostility) throw std::runtime_error("--attack takes the name of one way to misbehave");
  const double port = ParseNumber(arguments.at("--port")).value_or(-1);
  const double after = ParseNumber(arguments.at("--after")).value_or(-1);
  const double seconds = ParseNumber(arguments.at("--seconds")).value_or(0);
  if (port < 0 || port > UINT16_MAX) throw std::runtime_error("--port takes 0 to 65535");
  if (after < 0 || after > kLongestSeconds) throw std::runtime_error("--after takes up to 600");
  if (seconds <= 0 || seconds > kLongestSeconds) throw std::runtime_error("--seconds takes up to 600");

  HostileServer server(static_cast<uint16_t>(port));
  PrintLine(Data::Map({{"listening", fmt::format("127.0.0.1:{}", server.Port())}}));
  const Clock::time_point waitStart = Clock::now();
  while (!server.ClientInRoom()) {
    if (Clock::now() - waitStart > kLongestWaitForTheGame) throw std::runtime_error("no game came into the room");
    std::this_thread::sleep_for(kPoll);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(after));
  server.Start(*hostility);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double lasted = std::chrono::duration<double>(Clock::now() - start).count();
  PrintLine(Data::Map({{"attack", HostilityName(*hostility)},
                       {"hostile_messages", server.HostileSent()},
                       {"packets_per_second", static_cast<double>(server.PacketsHeard()) / lasted},
                       {"states_per_second", static_cast<double>(server.StatesHeard()) / lasted},
                       {"client_in_room", server.ClientInRoom()}}));
  return true;
}

const Command kHostileServer{
    "hostile-server",
    "A room server on loopback that seats one game beside a friendly player and then lies to it or floods it, for a "
    "game that `drive --realtime --server` runs",
    {{"--attack", "\"own player leaves\", \"unreliable flood\", \"oversized message\" or \"broken messages\"", "",
      Command::Option::Kind::Required},
     {"--port", "0 takes a free one", "0"},
     {"--after", "Seconds from the game's coming into the room to the start", "5"},
     {"--seconds", "How long it misbehaves", "20"}},
    ServeHostile};
KV_COMMAND(kHostileServer);

}  // namespace
}  // namespace kv::tool
