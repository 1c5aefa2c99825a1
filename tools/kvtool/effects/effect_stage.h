#pragma once

#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace kv {
class Object;
}

namespace kv::tool {

/// How one effect template is shown on a plain stand-in for an aircraft ten metres long.
struct EffectShot {
  /// Below "effects/".
  std::string_view effect;
  bool looping = true;
  float speed = 0;    ///< of the stand-in, m/s
  float height = 0;   ///< of the stand-in, m
  float seconds = 1;  ///< from the first play to the picture
  /// From the stand-in.
  Vec3 camera;
  /// Where on the stand-in it plays.
  Vec3 mount;
  float hour = 15;
};

std::span<const EffectShot> EffectShots();

/// Builds a field, a sky, a camera and the stand-in in the running engine's scene, and plays the effect until the
/// moment of its picture. Destroying the returned object takes all of it away.
Object* StageEffect(const EffectShot& shot);

}  // namespace kv::tool
