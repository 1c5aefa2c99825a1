#pragma once

#include <sys/types.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv::tool {

using AttackClock = std::chrono::steady_clock;

/// Keeps an eye on a server process from outside: the lines it logs, as they come, its resident memory, and the
/// times when it was stopped on purpose, which no figure of the players should be charged with.
class ServerWatch {
 public:
  struct Line {
    AttackClock::time_point heard;
    std::string text;
  };

  ServerWatch(pid_t server, std::string logFile);
  ~ServerWatch();

  /// The lines logged since `first` (a count of lines), and the count so far.
  std::vector<Line> LinesFrom(size_t first) const;
  size_t LineCount() const;
  /// The highest resident memory since the last call, in MB.
  double TakePeakMegabytes();

  void MarkStopped(AttackClock::time_point from, AttackClock::time_point to);
  /// How much of the span from `from` to `to` the server was running.
  AttackClock::duration Running(AttackClock::time_point from, AttackClock::time_point to) const;

 private:
  void Look();

  const pid_t server_;
  const std::string logFile_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  std::string partial_;
  std::streamoff read_ = 0;
  double peakMegabytes_ = 0;
  std::vector<std::pair<AttackClock::time_point, AttackClock::time_point>> stopped_;
  std::jthread thread_;
};

/// Resident memory in MB, or 0 once the process has gone.
double ResidentMegabytes(pid_t process);

}  // namespace kv::tool
