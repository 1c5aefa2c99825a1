/*
 * Collects the jobs of a bake and offers the means to write results and share out work. Steps
 * register themselves while the program's statics are set up, and `MakePlan` later calls each of
 * them to fill one list of jobs.
 */
#include "bake/plan.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "bake/content.h"
#include "engine/assets/bundle.h"

namespace kv::bake {
namespace {

// A static inside a function is built on first use, so it is ready even when another file's
// registration runs first.
std::vector<void (*)(Plan&)>& Steps() {
  static std::vector<void (*)(Plan&)> steps;
  return steps;
}

}  // namespace

void Output::WriteTemplate(const std::string& name, const Data& data) {
  WriteResource(name + ".json", Expand(data, name).Dump());
}

void Output::WriteBundle(const std::string& path, const std::map<std::string, Bytes>& files) {
  Write(path + std::string(Bundle::kExtension), Bundle::Pack(files));
}

bool RegisterStep(void (*step)(Plan&)) {
  Steps().push_back(step);
  return true;
}

Plan MakePlan() {
  Plan plan;
  for (const auto step : Steps()) step(plan);
  std::ranges::stable_sort(plan, std::ranges::greater(), &Job::seconds);
  return plan;
}

void ParallelFor(int count, const std::function<void(int)>& body) {
  std::atomic<int> next = 0;
  std::exception_ptr failure;
  std::once_flag failed;
  const auto work = [&] {
    try {
      for (int index = next++; index < count; index = next++) body(index);
    } catch (...) {
      // Lets the other threads stop after their current index. Only the first exception is kept.
      next = count;
      std::call_once(failed, [&] { failure = std::current_exception(); });
    }
  };
  {
    // Joined at the end of this block, so `failure` is read only once all threads are done. The
    // calling thread works too, hence one fewer here.
    std::vector<std::jthread> threads;
    const int extra = std::min(count, static_cast<int>(std::thread::hardware_concurrency())) - 1;
    while (std::ssize(threads) < extra) threads.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kv::bake
