#pragma once

#include "kvtool/harness/harness.h"

namespace kv::tool {

/// Starts an airliner's flight at this hour and brings up every screen and drawer of the HUD in turn, calling `visit`
/// with a name while each is up. The aircraft is carried through the air, not flown.
void TourHud(Harness& game, float hour, const std::function<void(const std::string&)>& visit);

}  // namespace kv::tool
