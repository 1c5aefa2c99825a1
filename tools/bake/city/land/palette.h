#pragma once

#include "bake/city/plane.h"
#include "engine/core/random.h"

namespace kv::bake {

/// One of the colours, a little lighter or darker.
inline Vec3 Pick(std::initializer_list<unsigned> colours, Generator& random) {
  const Vec3 colour = Rgb(colours.begin()[random.Integer(0, static_cast<int>(colours.size()))]);
  return glm::min(colour * random.Range(0.92f, 1.08f), 1.0f);
}

struct ColourStop {
  float at;
  unsigned colour;
};

/// The colour at `value` among stops in rising order.
inline Vec3 Gradient(std::initializer_list<ColourStop> stops, float value) {
  const ColourStop* next = stops.begin() + 1;
  while (next + 1 != stops.end() && next->at < value) ++next;
  return Lerp(Rgb(next[-1].colour), Rgb(next->colour), InverseLerp(next[-1].at, next->at, value));
}

inline constexpr unsigned kAsphaltColour = 0x55565a;
inline constexpr unsigned kTaxiwayColour = 0x67686a;
inline constexpr unsigned kConcreteColour = 0x8e8c87;

}  // namespace kv::bake
