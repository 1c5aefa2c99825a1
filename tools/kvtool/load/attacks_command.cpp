#include "engine/core/text.h"
#include "kvtool/command.h"
#include "kvtool/load/attacks.h"

namespace kv::tool {
namespace {

bool Attacks(const Command::Arguments& arguments) {
  constexpr double kLongestSeconds = 600;
  const double seconds = ParseNumber(arguments.at("--seconds")).value_or(0);
  if (seconds <= 0 || seconds > kLongestSeconds) throw std::runtime_error("--seconds takes up to 600");
  AttackScale scale;
  scale.seconds = seconds;
  const std::string& only = arguments.at("--attack");
  if (!only.empty() && !AttackNamed(only)) throw std::runtime_error("--attack takes the name of one attack");
  AttackRange range;
  bool passed = true;
  for (const Attack attack : kAllAttacks) {
    if (!only.empty() && AttackName(attack) != only) continue;
    const AttackOutcome outcome = range.Run(attack, scale);
    PrintLine(outcome.ToData());
    passed = passed && outcome.Passed();
  }
  return passed;
}

const Command kAttacks{
    "attacks",
    "Attacks a server on loopback from inside the protocol, one way after another, while two players "
    "fly in it, and measures what they and newcomers see",
    {{"--seconds", "How long each attack lasts", "30"},
     {"--attack", "Only this one: \"silent readers\", \"stall\", \"reorder gap\", \"fan-in\" or \"half-open\"", ""}},
    Attacks};
KV_COMMAND(kAttacks);

}  // namespace
}  // namespace kv::tool
