#pragma once

#include "engine/assets/image_data.h"

namespace kv {

/// `source` at another size, filtered in linear light with straight alpha weighting each colour: a Mitchell filter
/// when shrinking, Catmull-Rom when growing, and the edge pixels repeated beyond the border. Written for speed, since
/// the interface shrinks pictures while it draws.
ImageData Resample(const ImageData& source, int columns, int rows);

}  // namespace kv
