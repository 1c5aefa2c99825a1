/*
 * Queues web requests and runs up to six at a time, each on its own thread. `Send` adds a job;
 * `Deliver` takes the finished ones out, starts waiting ones and runs the callbacks. The list has
 * no lock, so calls to `Web` belong on one thread, while a worker touches only its own job.
 */
#include "engine/platform/web.h"

#include <atomic>
#include <list>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/web_transfer.h"

namespace kv {
namespace {

constexpr int kMaxRunning = 6;

struct Job {
  WebRequest request;
  Web::Callback onDone;
  std::shared_ptr<WebCall> call = std::make_shared<WebCall>();
  WebResponse response;  ///< the thread's until `finished`
  std::atomic<bool> finished = false;
  std::jthread thread;  ///< last, so that it is stopped and joined before the rest goes
};

// A list, because workers hold references to jobs, and these stay valid while others are added,
// removed or spliced out.
std::list<Job>& Jobs() {
  static std::list<Job> jobs;
  return jobs;
}

void StartWaitingJobs() {
  int running = 0;
  for (Job& job : Jobs()) {
    // Finished jobs count until `Deliver` removes them. With eight queued, the last two wait.
    if (++running > kMaxRunning) return;
    if (job.thread.joinable()) continue;
    job.thread = std::jthread([&job](const std::stop_token& stop) {
      job.response = Transfer(job.request, stop);
      // Set last, as it hands `response` over to `Deliver`.
      job.finished = true;
    });
  }
}

}  // namespace

std::shared_ptr<const WebCall> Web::Send(WebRequest request, Callback onDone) {
  Job& job = Jobs().emplace_back();
  job.request = std::move(request);
  job.onDone = std::move(onDone);
  StartWaitingJobs();
  return job.call;
}

int Web::PendingCount() { return static_cast<int>(Jobs().size()); }

void Web::Deliver() {
  // Taken out first, since a callback may send or cancel.
  std::list<Job> finished;
  for (auto next = Jobs().begin(); next != Jobs().end();) {
    const auto job = next++;
    if (job->finished) finished.splice(finished.end(), Jobs(), job);
  }
  StartWaitingJobs();
  for (Job& job : finished) {
    *job.call = {true, std::move(job.response)};
    try {
      if (job.onDone) job.onDone(job.call->response);
    } catch (const std::exception& error) {
      LogError("After a web request: {}", error.what());
    }
  }
}

void Web::CancelAll() { Jobs().clear(); }

}  // namespace kv
