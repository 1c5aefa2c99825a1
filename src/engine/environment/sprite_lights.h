#pragma once

#include <span>

#include "engine/assets/mesh_data.h"
#include "engine/core/color.h"

namespace kv {

/// One point of light. The shader of its mesh ("SpriteLightOmni" and its kin) decides which of the last three count.
struct SpriteLight {
  Vec3 position{0};
  Color color = kWhite;
  float size = 1;  ///< m, across its glow
  /// Where it shines; zero for all around. Of unit length, except that the nth of a row of glide-slope lights has n.
  Vec3 direction{0};
  /// When in the strobes' period it flashes, 0..1.
  float phase = 0;
  /// A glide-slope light is white from above this angle and red from below.
  float glideSlopeDegrees = 0;
};

/// Two triangles a light, for one draw call.
MeshData BuildSpriteLightMesh(std::span<const SpriteLight> lights);

/// The settings that all sprite lights share. Their size on the screen follows the camera by itself.
class SpriteLights {
 public:
  /// The seconds between two flashes of a strobe, and -1 (dim) to 1 (bright).
  static void Initialize(float strobeTimeStep, float brightnessOffset);
};

}  // namespace kv
