#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace kv {

enum class LogLevel { Info, Warning, Error };

/// The log, on standard error. Safe from any thread.
class Log {
 public:
  using Receiver = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view line);
  /// Error lines since the process started.
  static int ErrorCount();
  /// Lines below this level are not printed; receivers still get them.
  static void SetPrintLevel(LogLevel level);
};

/// Hands every log line to a function for as long as it lives, on the thread that wrote the line.
class LogListener {
 public:
  explicit LogListener(Log::Receiver receiver);
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;
  ~LogListener();

 private:
  Log::Receiver receiver_;
};

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log::Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log::Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log::Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace kv
