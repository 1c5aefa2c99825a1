#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data.h"

/// Makes a `Command` one of kvtool's subcommands.
#define KV_COMMAND(command) const bool command##Registered = ::kv::tool::RegisterCommand(command)

namespace kv::tool {

/// A subcommand. It prints JSON lines on standard output and returns whether all went well.
struct Command {
  struct Option {
    /// "--seconds", or without dashes for one that is given by position.
    std::string name;
    std::string help;
    /// The value when it is not given; a flag is "true" or empty.
    std::string fallback;
    enum class Kind { Optional, Required, Flag } kind = Kind::Optional;
  };
  /// The value of every option, by its name.
  using Arguments = std::map<std::string, std::string>;

  std::string name;
  std::string help;
  std::vector<Option> options;
  std::function<bool(const Arguments&)> run;
};

bool RegisterCommand(const Command& command);
const std::map<std::string, Command>& Commands();

/// Writes one line of standard output in one piece, so that processes side by side don't mix theirs.
void PrintLine(const Data& line);

}  // namespace kv::tool
