#pragma once

#include <span>

#include "engine/core/curve.h"
#include "engine/effects/particle.h"
#include "engine/render/renderer.h"

namespace kv {

enum class ParticleMode {
  Billboard,
  /// Drawn out along the velocity: sparks and rain.
  Stretched,
  /// Lying flat: splashes and ripples.
  Horizontal,
  /// Joined in the order of their birth: a trail.
  Ribbon
};

/// What a billboard lies square to: the camera's axis, the scene's z, the emitter's z, the way to the camera, or its
/// own velocity.
enum class ParticleAlignment { View, World, Local, Facing, Velocity };

/// The drawing half of a `ParticleSystem`: one draw call, oldest particle first.
class ParticleRenderer : public Renderer {
 public:
  ParticleMode mode = ParticleMode::Billboard;
  ParticleAlignment alignment = ParticleAlignment::View;
  /// Over the fraction of a particle's life; they multiply its own size and colour.
  Curve sizeOverLife{{0, 1}};
  Gradient colorOverLife;
  /// The picture holds this many variants across and down.
  int tiles = 1;
  /// A stretched particle is its size times `lengthScale` long, plus the way that it covers in `speedScale` seconds.
  float lengthScale = 1;
  float speedScale = 0;
  /// The length of ribbon after which its picture repeats, m.
  float textureLength = 10;
  /// How much darker the bottom of a particle is than its top, 0..1.
  float underside = 0;
  /// Draws a particle nearer by this share of its size, so that the ground or the airframe cuts less of it off.
  float towardsCamera = 0;
  /// Shines brightly only to a camera ahead of the emitter.
  bool directional = false;
  /// As shares of the picture's height: no particle looks smaller than the first, and from the second on it fades, to
  /// be gone at twice that. The fading bounds the fill when the camera flies through smoke.
  float minScreenSize = 0;
  float fadeScreenSize = 0.6f;

  void Submit(DrawList& list) final;
  void Describe(Fields& fields) override;

 protected:
  /// What there is to draw.
  struct Cloud {
    std::span<const Particle> particles;
    /// The object in whose frame they live; null for the scene's.
    const Object* frame = nullptr;
    /// Joins a ribbon to its emitter.
    std::optional<Particle> head;
  };

  virtual Cloud CurrentCloud() const = 0;
  static float UniformScale(const Object& object);

 private:
  class Builder;
};

}  // namespace kv
