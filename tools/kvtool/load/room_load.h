#pragma once

#include "engine/core/data.h"

namespace kv::tool {

/// Starts a kvflight-server on loopback and fills one room with `clients` players, who stream and call for `seconds`.
/// Gives the row that `kvtool load` prints; its "passed" says whether every target was met.
Data RunRoomLoad(int clients, double seconds);

}  // namespace kv::tool
