#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kv {

/// Calls `body` with 0 to `count` - 1 on every core, and returns when all are done. It must not throw.
template <class Body>
void ForEachInParallel(size_t count, const Body& body) {
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t index = next++; index < count; index = next++) body(index);
  };
  std::vector<std::jthread> others;
  while (others.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency())) others.emplace_back(work);
  work();
}

}  // namespace kv
