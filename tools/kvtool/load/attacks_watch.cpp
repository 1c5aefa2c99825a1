#include "kvtool/load/attacks_watch.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace kv::tool {
namespace {

constexpr std::chrono::milliseconds kLookInterval{10};

}  // namespace

double ResidentMegabytes(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == "VmRSS:" && status >> kilobytes) return kilobytes / 1024;
  }
  return 0;
}

ServerWatch::ServerWatch(pid_t server, std::string logFile)
    : server_(server), logFile_(std::move(logFile)), thread_([this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
          Look();
          std::this_thread::sleep_for(kLookInterval);
        }
      }) {}

ServerWatch::~ServerWatch() = default;

void ServerWatch::Look() {
  const double megabytes = ResidentMegabytes(server_);
  std::ifstream log(logFile_, std::ios::binary);
  log.seekg(read_);
  std::string fresh((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const AttackClock::time_point now = AttackClock::now();

  const std::scoped_lock lock(mutex_);
  peakMegabytes_ = std::max(peakMegabytes_, megabytes);
  read_ += static_cast<std::streamoff>(fresh.size());
  partial_ += fresh;
  for (size_t end; (end = partial_.find('\n')) != std::string::npos; partial_.erase(0, end + 1)) {
    lines_.push_back({now, partial_.substr(0, end)});
  }
}

std::vector<ServerWatch::Line> ServerWatch::LinesFrom(size_t first) const {
  const std::scoped_lock lock(mutex_);
  return {lines_.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines_.size())), lines_.end()};
}

size_t ServerWatch::LineCount() const {
  const std::scoped_lock lock(mutex_);
  return lines_.size();
}

double ServerWatch::TakePeakMegabytes() {
  const double now = ResidentMegabytes(server_);
  const std::scoped_lock lock(mutex_);
  return std::max(now, std::exchange(peakMegabytes_, now));
}

void ServerWatch::MarkStopped(AttackClock::time_point from, AttackClock::time_point to) {
  const std::scoped_lock lock(mutex_);
  stopped_.emplace_back(from, to);
}

AttackClock::duration ServerWatch::Running(AttackClock::time_point from, AttackClock::time_point to) const {
  const std::scoped_lock lock(mutex_);
  AttackClock::duration running = to - from;
  for (const auto& [stop, resume] : stopped_) {
    const auto overlap = std::min(to, resume) - std::max(from, stop);
    if (overlap > AttackClock::duration::zero()) running -= overlap;
  }
  return running;
}

}  // namespace kv::tool
