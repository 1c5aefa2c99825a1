#pragma once

#include <cstdint>

#include "engine/core/color.h"

namespace kv {

/// A colour in four bytes, red first in memory.
constexpr uint32_t PackColor(Color color) {
  // Adding a half rounds correctly here, since a channel is never negative.
  const auto byte = [](float channel) {
    return static_cast<uint32_t>(Clamp01(channel) * 255 + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
  };
  return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

/// A corner of geometry that is made anew for each picture.
struct DrawVertex {
  Vec3 position{0};
  Vec2 uv{0};
  uint32_t color = PackColor(kWhite);
  Vec3 normal{kUp};
};

}  // namespace kv
