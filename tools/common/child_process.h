#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::tool {

/// One of the project's programs, running beside this one and spoken to in lines. It is killed when this goes.
class ChildProcess {
 public:
  /// `program` is a name in the folder of the running one. Its standard error goes to `logFile`, if one is given.
  ChildProcess(const std::string& program, std::vector<std::string> arguments, const std::string& logFile = "");
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  void WriteLine(const std::string& line) const;
  /// Nothing when the program ends, or says nothing for this long.
  std::optional<std::string> ReadLine(int limitSeconds);
  /// Sends the signal and waits. Returns the exit code, or -1 when the signal ended the program.
  int Stop(int signal);

  double CpuSeconds() const;
  double PeakMegabytes() const;
  /// For signals that don't end it, and for reading its state in /proc.
  pid_t Pid() const { return process_; }

 private:
  pid_t process_ = -1;
  int socket_ = -1;
  std::string unread_;
};

/// A kvflight-server on loopback.
class ServerProcess : public ChildProcess {
 public:
  /// Returns once it listens; throws when it doesn't. Port 0 takes a free one. It logs to "log.txt" in its folder.
  explicit ServerProcess(const std::string& stateFolder, uint16_t port = 0, std::vector<std::string> options = {});

  uint16_t Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  uint16_t port_ = 0;
};

}  // namespace kv::tool
