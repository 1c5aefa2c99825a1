#include "kvtool/load/attacks.h"
#include "kvtool/load/game_flood.h"
#include "kvtool/load/hostile_server.h"
#include "kvtool/load/row_command.h"

namespace kv::tool {
namespace {

bool Attacks(const Command::Arguments& arguments) {
  const double seconds = RowSeconds(arguments);
  AttackScale scale;
  scale.seconds = seconds;
  const std::string& only = arguments.at("--attack");
  constexpr std::string_view kGameFlood = "flood the game";
  if (!only.empty() && !AttackNamed(only) && only != kGameFlood && !HostilityNamed(only)) {
    throw std::runtime_error("--attack takes the name of one attack");
  }
  bool passed = true;
  if (only.empty() || AttackNamed(only)) {
    AttackRange range;
    for (const Attack attack : kAllAttacks) {
      if (!only.empty() && AttackName(attack) != only) continue;
      const AttackOutcome outcome = range.Run(attack, scale);
      PrintLine(outcome.ToData());
      passed = passed && outcome.Passed();
    }
  }
  // The other way round: a server, or peers, that flood the game.
  if (only.empty() || only == kGameFlood) {
    passed = PrintRow(RunGameFlood(seconds)) && passed;
  }
  for (const Hostility hostility : kAllHostilities) {
    if (!only.empty() && HostilityName(hostility) != only) continue;
    passed = PrintRow(RunHostility(hostility, seconds)) && passed;
  }
  return passed;
}

const Command kAttacks{
    "attacks",
    "Attacks a server on loopback from inside the protocol, one way after another, while two players "
    "fly in it, and measures what they and newcomers see",
    {{"--seconds", "How long each attack lasts", "30"},
     {"--attack",
      "Only this one: \"silent readers\", \"stall\", \"reorder gap\", \"fan-in\", \"half-open\", \"flood the game\", "
      "\"own player leaves\", "
      "\"unreliable flood\", \"oversized message\" or \"broken messages\"",
      ""}},
    Attacks};
KV_COMMAND(kAttacks);

}  // namespace
}  // namespace kv::tool
