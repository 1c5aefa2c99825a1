#pragma once

#include "kvtool/pilot/test_pilot.h"

namespace kv {
class Module;
}

namespace kv::tool {

/// Flies a battle, an escort, a landing on a vehicle or an aerobatic figure until the pilot is interrupted.
/// False, with no frame run, for a step of any other kind.
bool FlySortie(Harness& harness, TestPilot& pilot, const Module& step);

}  // namespace kv::tool
