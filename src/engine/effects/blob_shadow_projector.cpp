/*
 * Casts one ray for each draw and, where it hits, adds a single quad lying on the struck surface.
 * The hit's distance sets both the quad's size and its alpha, and its normal tilts the quad.
 * Without a material or a hit nothing is drawn.
 */
#include "engine/effects/blob_shadow_projector.h"

#include "engine/physics/physics.h"
#include "engine/render/draw_list.h"

namespace kv {
namespace {

// A shadow's ray starts this far up, since the object may rest a little inside the ground.
constexpr float kHeadroom = 1;  // m
constexpr float kLift = 0.03f;  // m

}  // namespace

void BlobShadowProjector::Submit(DrawList& list) {
  if (!material) return;
  const Object& object = *Owner();
  const LayerMask layers = rayLayer >= 0 ? LayerMask{1u << rayLayer} : ground;
  // The downward ray's distance includes the headroom, so an object resting on the ground already
  // counts as 1 m away in the spread and the fade.
  const auto hit = alongForward ? Physics::Raycast(object.Position(), object.Forward(), range, layers)
                                : Physics::Raycast(object.Position() + kUp * kHeadroom, kDown, range, layers);
  if (!hit) return;

  // A size of 1, a scale of 2 and a spread of 0.1 at 5 m give (2 + 0.5) / 2 = 1.25 m to each side.
  const Vec2 half = (size * Vec2(object.Scale().x, object.Scale().z) + spread * hit->distance) / 2.0f;
  const Vec3 heading = Normalized(ProjectOnPlane(object.Forward(), hit->normal));
  const Vec3 ahead = heading * half.y;
  const Vec3 right = Cross(hit->normal, heading) * half.x;
  const Vec3 centre = hit->point + hit->normal * kLift;
  const uint32_t color = PackColor(kWhite.WithAlpha(1 - SmoothStep(hit->distance / range)));
  const DrawVertex corners[] = {{centre - right + ahead, {0, 0}, color},
                                {centre + right + ahead, {1, 0}, color},
                                {centre + right - ahead, {1, 1}, color},
                                {centre - right - ahead, {0, 1}, color}};
  list.AddQuads(corners, *material);
}

void BlobShadowProjector::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_FIELDS(ground, rayLayer, alongForward, size, spread, range);
}

}  // namespace kv
