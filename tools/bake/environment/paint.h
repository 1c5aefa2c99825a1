#pragma once

#include "bake/plan.h"
#include "engine/assets/image_data.h"

namespace kv::bake {

/// A picture whose pixels `shade` gives for their centres, 0..1 from the top left.
template <class Shade>
ImageData PaintPixels(int width, int height, Shade shade) {
  ImageData image(width, height);
  ParallelFor(height, [&](int y) {
    for (int x = 0; x < width; ++x) {
      const Vec4 value = glm::clamp(shade((Vec2(x, y) + 0.5f) / Vec2(width, height)), 0.0f, 1.0f);
      image.Set(x, y, {value.r, value.g, value.b, value.a});
    }
  });
  return image;
}

}  // namespace kv::bake
