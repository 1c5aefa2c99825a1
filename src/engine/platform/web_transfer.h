#pragma once

#include <stop_token>

#include "engine/platform/web.h"

namespace kv {

/// Carries out one request on the calling thread, redirects included. It returns at once when asked to stop.
WebResponse Transfer(const WebRequest& request, const std::stop_token& stop);

}  // namespace kv
