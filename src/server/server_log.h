#pragma once

#include <functional>
#include <string_view>

namespace kv {

/// Receives a server's log lines, on the server's own threads.
using ServerLog = std::function<void(std::string_view line)>;

}  // namespace kv
