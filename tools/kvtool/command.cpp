/*
 * Keeps the subcommands in a map inside a function, so it exists whenever a static initializer
 * elsewhere registers one.
 */
#include "kvtool/command.h"

#include <cstdio>

namespace kv::tool {
namespace {

std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> commands;
  return commands;
}

}  // namespace

// For a name already taken, the first command stays and this returns false.
bool RegisterCommand(const Command& command) { return Registry().emplace(command.name, command).second; }

const std::map<std::string, Command>& Commands() { return Registry(); }

void PrintLine(const Data& line) {
  std::fputs((line.Dump() + '\n').c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace kv::tool
