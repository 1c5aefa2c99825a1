#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// Adds a `void(BenchReport&)` function to `kvtool bench`. It runs alone, in a process of its own.
#define KV_BENCH(function) const bool function##Registered = ::kv::tool::RegisterBench(#function, function)

namespace kv::tool {

/// Heap allocations by this thread so far. Only kvtool itself counts them.
inline thread_local int64_t allocationCount = 0;

/// Prints figures beside their targets.
class BenchReport {
 public:
  void AtMost(const std::string& name, double value, const std::string& unit, double target);
  void AtLeast(const std::string& name, double value, const std::string& unit, double target);
  bool AllMet() const { return allMet_; }

 private:
  void Add(const std::string& name, double value, const std::string& unit, double target, bool met);

  bool allMet_ = true;
};

bool RegisterBench(const std::string& name, void (*bench)(BenchReport&));

/// The wall-clock seconds that `work` takes.
double SecondsOf(const std::function<void()>& work);
/// The median of `count` samples.
double MedianOf(int count, const std::function<double()>& sample);
/// What `draw` costs in fills, the time of one blended, two-texture quad over the screen. Draws and fills are timed in
/// turns, so that other work on the machine slows both alike; `what` names it in the log.
double FillsOf(const std::string& what, const std::function<void()>& draw);

}  // namespace kv::tool
