#pragma once

#include <span>

#include "engine/ui/ui_system.h"

namespace kv {

class Canvas;

/// `canvases` are in drawing order, and resolved.
std::vector<Widget> ListWidgets(std::span<Canvas* const> canvases);

}  // namespace kv
