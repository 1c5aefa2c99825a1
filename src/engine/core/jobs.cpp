/*
 * Runs jobs on up to three worker threads and hands their results to whoever calls `Deliver`. A
 * job stays in one shared list, guarded by the pool's mutex, while it goes from waiting to running
 * to finished. `work` and `done` are both called without the mutex, so they may add jobs
 * themselves.
 */
#include "engine/core/jobs.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace kv {
namespace {

constexpr size_t kWorkerCount = 3;

struct Job {
  enum class State { Waiting, Running, Finished };
  std::function<void()> work;
  std::function<void()> done;
  State state = State::Waiting;
};

struct Pool {
  std::mutex mutex;
  std::condition_variable_any changed;
  /// In the order they were given, which is the order they are delivered in.
  std::list<Job> jobs;
  // Declared last and so destroyed first: the threads are stopped and joined while the mutex and
  // the list still exist.
  std::vector<std::jthread> workers;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

void RunLogged(const std::function<void()>& call) {
  try {
    if (call) call();
  } catch (const std::exception& failure) {
    LogError("A background job failed: {}", failure.what());
  }
}

void Work(const std::stop_token& stop) {
  Pool& pool = ThePool();
  std::unique_lock lock(pool.mutex);
  auto job = pool.jobs.end();
  const auto findJob = [&] {
    job = std::ranges::find(pool.jobs, Job::State::Waiting, &Job::state);
    return job != pool.jobs.end();
  };
  // When a stop is requested the wait still returns true if a job is waiting, hence the second
  // test.
  while (pool.changed.wait(lock, stop, findJob) && !stop.stop_requested()) {
    job->state = Job::State::Running;
    lock.unlock();
    RunLogged(job->work);
    lock.lock();
    job->state = Job::State::Finished;
    pool.changed.notify_all();
  }
}

}  // namespace

void Jobs::Run(std::function<void()> work, std::function<void()> done) {
  Pool& pool = ThePool();
  const std::lock_guard lock(pool.mutex);
  pool.jobs.push_back({std::move(work), std::move(done)});
  if (pool.workers.size() < kWorkerCount) pool.workers.emplace_back(Work);
  // `Deliver` may wait on the same condition, so waking a single thread could miss the workers.
  pool.changed.notify_all();
}

void Jobs::Post(std::function<void()> call) {
  const std::lock_guard lock(ThePool().mutex);
  // Enters the list as finished, so no worker touches it and nobody needs waking.
  ThePool().jobs.push_back({{}, std::move(call), Job::State::Finished});
}

void Jobs::Deliver(bool waitForWork) {
  Pool& pool = ThePool();
  const auto isFinished = [](const Job& job) { return job.state == Job::State::Finished; };
  std::list<Job> finished;
  {
    std::unique_lock lock(pool.mutex);
    if (waitForWork) pool.changed.wait(lock, [&] { return std::ranges::all_of(pool.jobs, isFinished); });
    for (auto job = pool.jobs.begin(); job != pool.jobs.end();) {
      // Steps on before the splice, which moves `current` into the other list.
      const auto current = job++;
      if (isFinished(*current)) finished.splice(finished.end(), pool.jobs, current);
    }
  }
  for (const Job& job : finished) RunLogged(job.done);
}

void Jobs::Abandon() {
  // Joins the workers without holding the mutex, which they need in order to finish.
  ThePool().workers.clear();
  // Declared before the lock, so the dropped jobs are destroyed after the mutex is released.
  std::list<Job> dropped;
  const std::lock_guard lock(ThePool().mutex);
  dropped.swap(ThePool().jobs);
}

}  // namespace kv
