/*
 * Forks until `parallel` children run or no index is left, then waits for one to end before it
 * forks again. The map from process id to index tells which run a reaped child was, and RunChild
 * turns the result of the body into an exit code.
 */
#include "common/processes.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <thread>

#include "engine/core/log.h"

namespace kv::tool {
namespace {

[[noreturn]] void RunChild(const std::function<bool(int)>& body, int index) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  bool sound = false;
  try {
    sound = body(index);
  } catch (const std::exception& failure) {
    Log::Write(LogLevel::Error, failure.what());
  }
  // _exit flushes no stdio buffers, so output of the body would be lost without this.
  std::fflush(nullptr);
  _exit(sound ? 0 : 1);
}

}  // namespace

std::vector<int> RunInProcesses(int count, int parallel, const std::function<bool(int)>& body) {
  if (parallel <= 0) parallel = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  std::vector<int> failed;
  std::map<pid_t, int> running;
  for (int next = 0; next < count || !running.empty();) {
    if (next < count && std::ssize(running) < parallel) {
      // Output still buffered at the fork would be printed by the child as well.
      std::fflush(nullptr);
      const pid_t child = fork();
      if (child == 0) RunChild(body, next);
      child < 0 ? failed.push_back(next) : static_cast<void>(running[child] = next);
      ++next;
      continue;
    }
    int status = 0;
    const auto ended = running.find(wait(&status));
    if (ended == running.end()) continue;
    if (WIFSIGNALED(status)) LogError("A child process was ended by signal {}", WTERMSIG(status));
    // Not zero for an exit code of 1 and for a signal alike.
    if (status != 0) failed.push_back(ended->second);
    running.erase(ended);
  }
  std::ranges::sort(failed);
  return failed;
}

}  // namespace kv::tool
