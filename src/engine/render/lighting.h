#pragma once

#include "engine/core/math.h"

namespace kv {

/// The light and air of the whole scene. It starts as a clear day without fog; a `Sky` keeps it current.
struct Lighting {
  static Lighting& Current();
  static constexpr float kNoFog = 1e8f;

  /// Linear light on a surface that faces up, and on one that faces down.
  Vec3 ambientSky{0.36f, 0.42f, 0.54f};
  Vec3 ambientGround{0.27f, 0.27f, 0.26f};

  /// Display colours of the air, which are also those of the fog and of reflections.
  Vec3 zenith{0.2f, 0.42f, 0.8f};
  Vec3 horizon{0.72f, 0.83f, 0.93f};
  /// The haze over land that lies beyond the fog.
  Vec3 below{0.36f, 0.53f, 0.72f};
  /// The horizon below the sun.
  Vec3 sunward{0.8f, 0.87f, 0.94f};
  /// Added around the sun.
  Vec3 glow{0};
  /// Towards the sun, even when it has set.
  Vec3 glowDirection{kUp};
  /// How far up the sky the horizon's colour reaches: about the sine of the angle at which half of it is left.
  float horizonWidth = 0.2f;
  /// The same, downwards.
  float belowWidth = 0.035f;
  /// Below 1, lit things lose colour, as they do under a grey sky.
  float saturation = 1;

  float fogStart = kNoFog;    ///< m
  float fogEnd = 2 * kNoFog;  ///< m
  /// The share of a thing's colour that the air takes per metre, from the eye on.
  float haze = 0;

  /// 0 by day, 1 when windows and lamps are lit.
  float night = 0;
};

}  // namespace kv
