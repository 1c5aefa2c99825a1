/*
 * Starts a program with fork and execv, with one end of a socket pair as both its standard input
 * and output, so lines go both ways over a single descriptor. WriteLine sends on the other end,
 * and ReadLine gathers bytes in unread_ until a whole line is there. Stop reaps the process and
 * forgets its id. ServerProcess adds the wait for the server's first line, which carries its port.
 */
#include "common/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

namespace kv::tool {
namespace {

std::vector<std::string> ServerArguments(const std::string& folder, uint16_t port, std::vector<std::string> options) {
  options.insert(options.end(), {"--state", folder, "--port", std::to_string(port)});
  return options;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments, const std::string& logFile) {
  // execv searches no PATH, so the full path beside the running executable goes first. The
  // insertion has to come before the pointers are taken, since they point into these strings.
  arguments.insert(arguments.begin(), std::filesystem::read_symlink("/proc/self/exe").replace_filename(program));
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  std::array<int, 2> ends{};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) throw std::runtime_error("no socket pair");
  process_ = fork();
  if (process_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    if (!logFile.empty()) dup2(open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
    closefrom(STDERR_FILENO + 1);
    execv(pointers[0], pointers.data());
    _exit(1);
  }
  // With this copy left open, ReadLine would not see the stream end when the child exits.
  close(ends[1]);
  socket_ = ends[0];
}

ChildProcess::~ChildProcess() {
  Stop(SIGKILL);
  close(socket_);
}

void ChildProcess::WriteLine(const std::string& line) const {
  send(socket_, (line + '\n').data(), line.size() + 1, MSG_NOSIGNAL);
}

// The limit holds for each wait, not for the whole line, and an unfinished line stays in unread_
// for the next call. From "ab\ncd\n" it returns "ab" and keeps "cd\n".
std::optional<std::string> ChildProcess::ReadLine(int limitSeconds) {
  while (unread_.find('\n') == std::string::npos) {
    pollfd readable{socket_, POLLIN, 0};
    std::array<char, 4096> buffer{};
    const ssize_t count = poll(&readable, 1, limitSeconds * 1000) > 0 ? read(socket_, buffer.data(), buffer.size()) : 0;
    if (count <= 0) return std::nullopt;
    unread_.append(buffer.data(), static_cast<size_t>(count));
  }
  std::string line = unread_.substr(0, unread_.find('\n'));
  unread_.erase(0, line.size() + 1);
  return line;
}

int ChildProcess::Stop(int signal) {
  if (process_ <= 0) return -1;
  int status = 0;
  kill(process_, signal);
  // Once reaped, the id may pass to another process. Clearing it makes a second Stop, such as the
  // destructor's, return -1 without a signal.
  waitpid(std::exchange(process_, -1), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double ChildProcess::CpuSeconds() const {
  clockid_t clock{};
  timespec time{};
  if (clock_getcpuclockid(process_, &clock) != 0 || clock_gettime(clock, &time) != 0) {
    throw std::runtime_error("the process has ended");
  }
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double ChildProcess::PeakMegabytes() const {
  std::ifstream status("/proc/" + std::to_string(process_) + "/status");
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
  }
  throw std::runtime_error("the process has ended");
}

ServerProcess::ServerProcess(const std::string& stateFolder, uint16_t port, std::vector<std::string> options)
    : ChildProcess("kvflight-server", ServerArguments(stateFolder, port, std::move(options)),
                   stateFolder + "/log.txt") {
  constexpr int kStartSeconds = 30;
  const std::optional<std::string> listening = ReadLine(kStartSeconds);
  if (!listening) throw std::runtime_error("kvflight-server did not start");
  port_ = static_cast<uint16_t>(std::stoi(listening->substr(listening->rfind(':') + 1)));
}

}  // namespace kv::tool
