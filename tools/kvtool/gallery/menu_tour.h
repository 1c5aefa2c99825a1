#pragma once

#include "kvtool/harness/harness.h"

namespace kv::tool {

/// Taps each in turn, first scrolling its list to it, and waits for the showroom after each.
void TapThrough(Harness& game, std::initializer_list<std::string> paths);
/// Goes by touch from a first start through every screen of the menu, and calls `visit` with the name of each.
void TourMenu(Harness& game, const std::function<void(const std::string& screen)>& visit);

}  // namespace kv::tool
