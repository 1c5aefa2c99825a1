#pragma once

#include <string>
#include <string_view>

#include "engine/assets/image_data.h"

namespace kv::bake {

/// Draws an SVG document at `scale` pixels to each unit of its width and height. Throws a `ContentError` that names
/// `file` when it is damaged.
ImageData RenderSvg(std::string_view document, float scale, const std::string& file);

}  // namespace kv::bake
