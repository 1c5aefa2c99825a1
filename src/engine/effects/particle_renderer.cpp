/*
 * Turns a cloud of particles into quads for one view. Submit asks the derived class for the cloud
 * and passes its particles to a Builder, which places each one in the scene and applies its size
 * and colour over life and the screen size limits. Sprites become quads at once, while ribbon
 * points gather until EndRibbon joins them. Both buffers are shared between systems, so one Submit
 * must be done with them before another starts.
 */
#include "engine/effects/particle_renderer.h"

#include <algorithm>

#include "engine/effects/ribbon.h"
#include "engine/render/draw_list.h"

namespace kv {
namespace {

constexpr float kFaintest = 0.004f;
// What a directional lamp still shows to a camera behind it.
constexpr float kBackGlow = 0.2f;

// Shared by all systems, so that their memory is taken once.
std::vector<DrawVertex> quads;
std::vector<RibbonPoint> ribbon;

}  // namespace

/// Turns one cloud into quads for one view.
class ParticleRenderer::Builder {
 public:
  // A cloud without a frame is in scene space already, hence the identity matrix and the scale of
  // 1. The look and the view are held by reference and must outlive the builder.
  Builder(const ParticleRenderer& look, const Cloud& cloud, const View& view)
      : look_(look),
        view_(view),
        toScene_(cloud.frame ? cloud.frame->Matrix() : Mat4(1)),
        scale_(cloud.frame ? UniformScale(*cloud.frame) : 1) {}

  void AddSprite(const Particle& particle) const {
    Sprite sprite = Place(particle);
    if (sprite.color.a < kFaintest) return;
    const auto [right, up] = HalfAxes(particle, sprite);
    // Shrinking towards the eye leaves its place and size in the picture as they were.
    const float nearer = std::max(1 - look_.towardsCamera * sprite.size.x / sprite.distance, 0.5f);
    // With towardsCamera 0.5, size 2 and distance 10 the factor is 0.9: the centre comes 1 m
    // nearer and the quad shrinks to match. The floor of 0.5 stops it halfway to the eye.
    const Vec3 centre = view_.position + (sprite.position - view_.position) * nearer;
    const int tiles = std::max(look_.tiles, 1);
    // Variants are counted along the rows: with 4 tiles, number 5 is column 1 of row 1.
    const Vec2 tile(particle.tile % tiles, particle.tile / tiles);
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
      const Vec3 reach = right * (2 * corner.x - 1) + up * (1 - 2 * corner.y);
      // Light is 1 for a corner straight above the middle and 1 - underside for one straight
      // below.
      const float light = 1 - look_.underside * (0.5f - 0.5f * Normalized(reach).y);
      const uint32_t color = PackColor(sprite.color * Color{light, light, light, 1});
      quads.push_back({centre + reach * nearer, (tile + corner) / static_cast<float>(tiles), color});
    }
  }

  void AddRibbonPoint(const Particle& particle) const {
    // The strip so far must be closed before this point is added, or a quad would bridge the gap.
    if (particle.startsRibbon) EndRibbon();
    const Sprite sprite = Place(particle);
    ribbon.push_back({sprite.position, sprite.size.x, sprite.color, particle.travelled / look_.textureLength});
  }

  void EndRibbon() const {
    AppendRibbon(ribbon, view_.position, quads);
    ribbon.clear();
  }

 private:
  /// A particle as the view sees it now.
  struct Sprite {
    Vec3 position;
    Vec3 size;
    Color color;
    float distance = 0;
    Vec3 toEye;
  };

  Sprite Place(const Particle& particle) const {
    const float life = particle.LifeFraction();
    Sprite sprite{toScene_ * Vec4(particle.position, 1), particle.size * (scale_ * look_.sizeOverLife.Evaluate(life)),
                  particle.color * look_.colorOverLife.Evaluate(life)};
    // The floor keeps the divisions by distance finite when the camera sits on the particle.
    sprite.distance = std::max(Distance(sprite.position, view_.position), 1e-3f);
    sprite.toEye = (view_.position - sprite.position) / sprite.distance;

    if (look_.directional) {
      // The lamp dims by shrinking: a cosine of 0.8 towards the eye gives full size, and -0.2
      // gives a fifth.
      const float facing = Lerp(kBackGlow, 1, Dot(sprite.toEye, look_.Owner()->Forward()) + kBackGlow);
      sprite.size *= facing;
    }
    // The size as a share of the picture's height at that distance: 2 m at 10 m, with a half
    // height of 0.5, is 0.2. It is taken before the minimum is applied, so enlarging a particle
    // doesn't fade it.
    const float screenSize = sprite.size.x / (2 * view_.halfSize.y * sprite.distance);
    if (screenSize > 0) sprite.size *= std::max(look_.minScreenSize / screenSize, 1.0f);
    // With a fade size of 0.6, a share of 0.9 has half its alpha left and 1.2 has none. A size of
    // zero gets no alpha, which also avoids dividing by it above.
    sprite.color.a *= screenSize > 0 ? 1 - SmoothStep(screenSize / look_.fadeScreenSize - 1) : 0;
    return sprite;
  }

  /// From the middle of the quad to its right and top edges.
  std::pair<Vec3, Vec3> HalfAxes(const Particle& particle, const Sprite& sprite) const {
    // A w of 0 leaves the frame's translation out of a direction.
    const Vec3 velocity = toScene_ * Vec4(particle.velocity, 0);
    if (look_.mode == ParticleMode::Stretched) {
      const Vec3 across = Normalized(Cross(velocity, sprite.toEye));
      // Without a usable axis, as for a particle at rest, it falls through to the unstretched quad
      // below.
      if (across != Vec3(0)) {
        // Seen end-on it is still a dot.
        const float seenSpeed = Length(ProjectOnPlane(velocity, sprite.toEye));
        const float length = sprite.size.z * look_.lengthScale + seenSpeed * look_.speedScale;
        return {across * (sprite.size.x / 2), Cross(sprite.toEye, across) * (length / 2)};
      }
    }
    const auto [right, up] = Plane(velocity, sprite.toEye);
    const float cosine = std::cos(particle.rotation * kDegreesToRadians);
    const float sine = std::sin(particle.rotation * kDegreesToRadians);
    // At 90 degrees the right edge points along -up and the top along right, so a positive
    // rotation turns the picture clockwise within its plane.
    return {(right * cosine - up * sine) * (sprite.size.x / 2), (right * sine + up * cosine) * (sprite.size.y / 2)};
  }

  std::pair<Vec3, Vec3> Plane(Vec3 velocity, Vec3 toEye) const {
    if (look_.mode == ParticleMode::Horizontal) return {kRight, kForward};
    Quat turn;
    switch (look_.alignment) {
      case ParticleAlignment::View: return {view_.right, view_.up};
      case ParticleAlignment::World: break;
      case ParticleAlignment::Local: turn = look_.Owner()->Rotation(); break;
      case ParticleAlignment::Facing: turn = LookRotation(-toEye, view_.up); break;
      case ParticleAlignment::Velocity: turn = LookRotation(velocity); break;
    }
    return {turn * kRight, turn * kUp};
  }

  const ParticleRenderer& look_;
  const View& view_;
  Mat4 toScene_;
  float scale_;
};

void ParticleRenderer::Submit(DrawList& list) {
  const Cloud cloud = CurrentCloud();
  if (cloud.particles.empty() || !material) return;
  const Builder builder(*this, cloud, list.GetView());
  quads.clear();
  if (mode == ParticleMode::Ribbon) {
    for (const Particle& particle : cloud.particles) builder.AddRibbonPoint(particle);
    if (cloud.head) builder.AddRibbonPoint(*cloud.head);
    // Closes the last strip and leaves the shared buffer empty for the next system.
    builder.EndRibbon();
  } else {
    for (const Particle& particle : cloud.particles) builder.AddSprite(particle);
  }
  list.AddQuads(quads, *material);
}

void ParticleRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_FIELDS(mode, alignment, sizeOverLife, colorOverLife, tiles, lengthScale, speedScale, textureLength);
  KV_FIELDS(underside, towardsCamera, directional, minScreenSize, fadeScreenSize);
}

// Takes the largest axis regardless of sign, so a scale of (1, -3, 2) counts as 3.
float ParticleRenderer::UniformScale(const Object& object) {
  const Vec3 scale = glm::abs(object.Scale());
  return std::max({scale.x, scale.y, scale.z});
}

}  // namespace kv
