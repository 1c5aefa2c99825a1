#include "kvtool/load/full_room.h"
#include "kvtool/load/row_command.h"

namespace kv::tool {
namespace {

bool FullRoom(const Command::Arguments& arguments) {
  CrowdScale scale;
  scale.seconds = RowSeconds(arguments);
  const std::string& only = arguments.at("--row");
  if (!only.empty() && !CrowdRowNamed(only)) throw std::runtime_error("--row takes the name of one row");
  bool passed = true;
  for (const CrowdRow row : kAllCrowdRows) {
    if (!only.empty() && CrowdRowName(row) != only) continue;
    passed = PrintRow(RunCrowdRow(row, scale)) && passed;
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
