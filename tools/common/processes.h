#pragma once

#include <functional>
#include <vector>

namespace kv::tool {

/// Runs `body` for 0 to `count` - 1, each in a forked process, at most `parallel` at a time (0: one for each core).
/// Returns the indexes for which it gave false, threw or crashed. Call it with no engine or other thread running.
std::vector<int> RunInProcesses(int count, int parallel, const std::function<bool(int)>& body);

}  // namespace kv::tool
