#include "kvtool/bench/bench.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/processes.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "kvtool/command.h"

namespace kv::tool {
namespace {

/// The software driver spreads one full-screen fill over its threads better than it spreads a whole frame, so a figure
/// in fills grows with the threads it draws on. A fixed count that every machine of ours has makes them comparable.
constexpr int kRendererThreads = 8;
/// The driver takes no more than this; with none it draws on the calling thread.
constexpr int kMostRendererThreads = 32;

/// The threads that the driver of every bench process draws on, set before any of them makes a context.
int rendererThreads = kRendererThreads;

std::map<std::string, void (*)(BenchReport&)>& Benches() {
  static std::map<std::string, void (*)(BenchReport&)> benches;
  return benches;
}

/// Fixes the driver's thread count for the processes that the bench starts. The driver reads it once, as its first
/// context is made, and on its own otherwise takes one thread for every core that the process may run on.
void FixRendererThreads(const std::string& option) {
  const std::optional<double> count = ParseNumber(option);
  if (!count || *count != std::floor(*count) || *count < 0 || *count > kMostRendererThreads)
    throw std::runtime_error(fmt::format("--threads takes a whole number from 0 to {}", kMostRendererThreads));
  rendererThreads = static_cast<int>(*count);
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && rendererThreads > CPU_COUNT(&cores))
    LogWarning("Drawing on {} threads with only {} cores: the figures in fills will not compare with other machines",
               rendererThreads, CPU_COUNT(&cores));
  setenv("LP_NUM_THREADS", std::to_string(rendererThreads).c_str(), 1);
}

/// How many drawing threads the software driver runs in this process; none before it has a context, or on another
/// driver.
int DriverThreadsSeen() {
  int count = 0;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(thread.path() / "comm"), name);
    count += name.starts_with("llvmpipe");
  }
  return count;
}

bool RunBenches(const Command::Arguments& arguments) {
  FixRendererThreads(arguments.at("--threads"));
  std::vector<void (*)(BenchReport&)> chosen;
  for (const auto& [name, bench] : Benches()) {
    if (Contains(ToLower(name), ToLower(arguments.at("filter")))) chosen.push_back(bench);
  }
  const auto run = [&chosen](int index) {
    BenchReport report;
    chosen[index](report);
    return report.AllMet();
  };
  return !chosen.empty() && RunInProcesses(static_cast<int>(chosen.size()), 1, run).empty();
}

const Command kBench{"bench",
                     "Measures speed and size against their targets",
                     {{"filter", "Only the benchmarks whose functions have this in their names"},
                      {"--threads", "How many threads the software driver draws on", std::to_string(kRendererThreads)}},
                     RunBenches};
KV_COMMAND(kBench);

}  // namespace

void BenchReport::AtMost(const std::string& name, double value, const std::string& unit, double target) {
  Add(name, value, unit, target, value <= target);
}

void BenchReport::AtLeast(const std::string& name, double value, const std::string& unit, double target) {
  Add(name, value, unit, target, value >= target);
}

void BenchReport::Add(const std::string& name, double value, const std::string& unit, double target, bool met) {
  // A context made before the count was fixed would draw on every core, and its figures would pass for comparable.
  const int seen = DriverThreadsSeen();
  if (seen != 0 && seen != rendererThreads) {
    LogError("{} was measured with the driver drawing on {} threads, not {}", name, seen, rendererThreads);
    allMet_ = false;
  }
  allMet_ &= met;
  PrintLine(Data::Map({{"name", name},
                       {"value", std::round(value * 100) / 100},
                       {"unit", unit},
                       {"target", target},
                       {"met", met},
                       {"renderer_threads", rendererThreads}}));
}

bool RegisterBench(const std::string& name, void (*bench)(BenchReport&)) {
  return Benches().emplace(name, bench).second;
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianOf(int count, const std::function<double()>& sample) {
  std::vector<double> samples(count);
  std::ranges::generate(samples, sample);
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

double FillsOf(const std::string& what, const std::function<void()>& draw) {
  constexpr int kRounds = 15;
  constexpr int kDraws = 9;
  const auto drawn = [&draw] {
    draw();
    Graphics::Finish();
  };
  double seconds = 0;
  double fill = 0;
  const double fills = MedianOf(kRounds, [&] {
    seconds = MedianOf(kDraws, [&] { return SecondsOf(drawn); });
    fill = Graphics::MeasureFill();
    return seconds / fill;
  });
  LogInfo("{}, last round: {:.1f} ms, fill {:.1f} ms", what, seconds * 1000, fill * 1000);
  return fills;
}

}  // namespace kv::tool
