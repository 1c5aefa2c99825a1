#pragma once

#include <stdexcept>

#include "engine/core/text.h"
#include "kvtool/command.h"

namespace kv::tool {

/// The `--seconds` of a command that runs rows against a server: more than none, and up to ten minutes.
inline double RowSeconds(const Command::Arguments& arguments) {
  constexpr double kLongestSeconds = 600;
  const double seconds = ParseNumber(arguments.at("--seconds")).value_or(0);
  if (seconds <= 0 || seconds > kLongestSeconds) throw std::runtime_error("--seconds takes up to 600");
  return seconds;
}

/// Prints a row's outcome as a line of its own, and says whether it passed.
inline bool PrintRow(const Data& row) {
  PrintLine(row);
  return row["passed"].AsBool(false);
}

}  // namespace kv::tool
