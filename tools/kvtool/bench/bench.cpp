#include "kvtool/bench/bench.h"

#include <algorithm>
#include <chrono>

#include "common/processes.h"
#include "engine/core/text.h"
#include "kvtool/command.h"

namespace kv::tool {
namespace {

std::map<std::string, void (*)(BenchReport&)>& Benches() {
  static std::map<std::string, void (*)(BenchReport&)> benches;
  return benches;
}

bool RunBenches(const Command::Arguments& arguments) {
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
                     {{"filter", "Only the benchmarks whose functions have this in their names"}},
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
  allMet_ &= met;
  PrintLine(Data::Map(
      {{"name", name}, {"value", std::round(value * 100) / 100}, {"unit", unit}, {"target", target}, {"met", met}}));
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

}  // namespace kv::tool
