#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace kv {
namespace {

// When a program's thread-local data is all zeros, mold 1.10 now and then lays it out so that the program can't be
// loaded. Every program has the log, and so has this value that is not zero.
[[gnu::used]] thread_local char threadDataAnchor = 1;

struct LogState {
  LogState() { logger.set_pattern("%H:%M:%S.%e %^%l%$: %v"); }

  spdlog::logger logger{"game", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  std::recursive_mutex mutex;
  std::vector<const Log::Receiver*> receivers;
  std::atomic<int> errors = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum Translate(LogLevel level) {
  if (level == LogLevel::Error) return spdlog::level::err;
  return level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  if (level == LogLevel::Error) ++state.errors;
  state.logger.log(Translate(level), spdlog::string_view_t(line.data(), line.size()));
  const std::lock_guard lock(state.mutex);
  for (const Receiver* receiver : state.receivers) (*receiver)(level, line);
}

int Log::ErrorCount() { return State().errors; }

void Log::SetPrintLevel(LogLevel level) { State().logger.set_level(Translate(level)); }

LogListener::LogListener(Log::Receiver receiver) : receiver_(std::move(receiver)) {
  const std::lock_guard lock(State().mutex);
  State().receivers.push_back(&receiver_);
}

LogListener::~LogListener() {
  const std::lock_guard lock(State().mutex);
  std::erase(State().receivers, &receiver_);
}

}  // namespace kv
