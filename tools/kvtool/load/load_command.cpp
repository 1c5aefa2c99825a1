#include "engine/core/text.h"
#include "kvtool/command.h"
#include "kvtool/load/room_load.h"

namespace kv::tool {
namespace {

bool Load(const Command::Arguments& arguments) {
  constexpr double kLongestSeconds = 3600;
  const double clients = ParseNumber(arguments.at("--clients")).value_or(0);
  const double seconds = ParseNumber(arguments.at("--seconds")).value_or(0);
  if (clients < 1 || clients > UINT8_MAX) throw std::runtime_error("--clients takes 1 to 255");
  if (seconds <= 0 || seconds > kLongestSeconds) throw std::runtime_error("--seconds takes up to 3600");
  const Data row = RunRoomLoad(static_cast<int>(clients), seconds);
  PrintLine(row);
  return row["passed"].AsBool();
}

const Command kLoad{"load",
                    "Fills a room of a server on loopback, and measures what it costs",
                    {{"--clients", "How many players", "255"}, {"--seconds", "How long they fly", "20"}},
                    Load};
KV_COMMAND(kLoad);

}  // namespace
}  // namespace kv::tool
