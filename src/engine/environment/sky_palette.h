#pragma once

#include "engine/core/curve.h"
#include "engine/core/fields.h"
#include "engine/render/lighting.h"

namespace kv {

/// The colours of a clear sky, each by the sun's height above the horizon in degrees.
struct SkyPalette {
  Gradient zenith, horizon, below;
  /// The horizon below the sun, and what is added around the sun.
  Gradient sunward, glow;
  Gradient sunlight;
  /// On surfaces that face up, and that face down.
  Gradient skylight, groundlight;
  /// The side of a cloud that the sun doesn't reach.
  Gradient cloudShade;
  Color moonlight = kBlack;

  void Describe(Fields& fields) {
    KV_FIELDS(zenith, horizon, below, sunward, glow, sunlight, skylight, groundlight, cloudShade, moonlight);
  }
};

/// What the weather does to a clear sky; each 0..1.
struct SkyMood {
  /// A closed layer of cloud.
  float overcast = 0;
  /// Fog so near that it whitens the whole sky.
  float mist = 0;
  /// Pale, warm haze.
  float dust = 0;
  float gloom = 0;
  /// Sunshine above a closed layer, which lies white below.
  float onTop = 0;
  /// Mountains all around, which no level horizon lies behind.
  float ruggedness = 0;

  /// The share of the sun, the moon and the stars that gets through.
  float Clearness() const { return (1 - overcast) * (1 - 0.7f * mist) * (1 - 0.25f * dust); }
};

/// Sets the colours of the air and the ambient light; the fog's distances are left alone. `cloud` is the lit
/// side of a cloud.
void PaintAir(const SkyPalette& palette, float sunHeight, const SkyMood& mood, Color cloud, Lighting& lighting);

}  // namespace kv
