#pragma once

// Ways into the menu's showroom that tests, pictures and benchmarks share.

#include "kvtool/harness/harness.h"
#include "menus/location/menu_free_flight_location.h"

namespace kv::tool {

/// From the game's start to the open globe, by touch.
MenuFreeFlightLocation& OpenLocation(Harness& game);
/// Has the showroom load an aircraft in its first livery, past the pickers. Throws when it doesn't come.
void ShowAircraft(Harness& game, const std::string& id);

}  // namespace kv::tool
