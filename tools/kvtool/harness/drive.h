#pragma once

#include "kvtool/harness/harness.h"

namespace kv::tool {

/// Carries out one request of the remote-control protocol (docs/tools.md) and returns the answer.
Data HandleRequest(Harness& harness, const Data& request);

/// Answers the requests on standard input until it ends. False when one of them failed.
bool Drive(const HarnessOptions& options);

}  // namespace kv::tool
