#include "engine/core/text.h"
#include "kvtool/command.h"
#include "kvtool/load/full_room.h"

namespace kv::tool {
namespace {

bool FullRoom(const Command::Arguments& arguments) {
  constexpr double kLongestSeconds = 600;
  CrowdScale scale;
  scale.seconds = ParseNumber(arguments.at("--seconds")).value_or(0);
  if (scale.seconds <= 0 || scale.seconds > kLongestSeconds) throw std::runtime_error("--seconds takes up to 600");
  const std::string& only = arguments.at("--row");
  if (!only.empty() && !CrowdRowNamed(only)) throw std::runtime_error("--row takes the name of one row");
  bool passed = true;
  for (const CrowdRow row : kAllCrowdRows) {
    if (!only.empty() && CrowdRowName(row) != only) continue;
    const Data outcome = RunCrowdRow(row, scale);
    PrintLine(outcome);
    passed = passed && outcome["passed"].AsBool(false);
  }
  return passed;
}

const Command kFullRoom{
    "full-room",
    "Fills a room of a fresh server on loopback for each row, 235 well-behaved players and 20 who do the row's thing, "
    "and measures what the well-behaved, newcomers and the server see",
    {{"--seconds", "How long the row's players do their thing", "30"},
     {"--row",
      "Only this one: \"baseline\", \"one target\", \"all small\", \"all large\", \"deaf\", \"objects\", "
      "\"outsiders\" or \"at budget\"",
      ""}},
    FullRoom};
KV_COMMAND(kFullRoom);

}  // namespace
}  // namespace kv::tool
