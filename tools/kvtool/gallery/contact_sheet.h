#pragma once

#include <span>
#include <string>

#include "engine/assets/image_data.h"

namespace kv::tool {

/// Small copies of the PNG files side by side, each above its name.
ImageData MakeContactSheet(std::span<const std::string> files);

}  // namespace kv::tool
