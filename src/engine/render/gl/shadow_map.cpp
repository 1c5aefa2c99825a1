/*
 * Gathers the casters, fits a box around them in the sun's axes and renders their depth through
 * it. `Update` first marks the map as unused, so `Reaches` denies every box when there is no fit
 * sun or no caster. It writes the shadow matrix and texel size into the frame, but also leaves the
 * map's own projection there, which has to be replaced before the camera's picture is drawn.
 */
#include "engine/render/gl/shadow_map.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/gl/device.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kv {
namespace {

constexpr int kSide = 1024;
/// The map grows in steps, so that its texels don't crawl with every small turn of a caster.
constexpr float kSizeStep = 1.15f;
/// Room for the fade at the map's rim.
constexpr float kMargin = 1.08f;
/// How many times the map's own depth a shadow reaches before `KvShadow` has faded it out.
constexpr float kFadedDepth = 18;
constexpr float kFaintestSun = 0.02f;

Mat4 Moving(Vec3 offset) { return Compose(offset, Quat(1, 0, 0, 0)); }
Mat4 Scaling(Vec3 scale) { return Compose(Vec3(0), Quat(1, 0, 0, 0), scale); }

}  // namespace

ShadowMap::ShadowMap() {
  glActiveTexture(GL_TEXTURE0 + ProgramCache::kShadowTextureUnit);
  glBindTexture(GL_TEXTURE_2D, texture_.Id());
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, kSide, kSide);
  // Lookups return the outcome of a depth comparison instead of the depth, and linear filtering
  // can blend neighbouring outcomes into a softer edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.Id(), 0);
}

Bounds ShadowMap::Fit(const Mat4& sunFromScene, float distance) const {
  Bounds box;
  casters_.ForEach(
      [&](const DrawItem& item) { box.Include(item.mesh->LocalBounds().Transformed(sunFromScene * item.matrix)); });
  if (box.IsEmpty()) return box;

  // The eye is the origin here, so this limits the map's width to `distance` on each side. Depth
  // isn't clamped, so that casters far along the sun's axis stay inside.
  const Vec2 low = glm::clamp(Vec2(box.min), -distance, distance);
  const Vec2 high = glm::clamp(Vec2(box.max), -distance, distance);
  const float needed = std::max({high.x - low.x, high.y - low.y, 0.1f}) * kMargin;
  // Rounds up to a power of the step: 10 m needs 16.5 steps, and 17 give about 10.8 m. Anything
  // from just above 9.4 m up to that gets the same side. The 0.1 above keeps the logarithm away
  // from zero.
  const float side = std::pow(kSizeStep, std::ceil(std::log(needed) / std::log(kSizeStep)));
  const Vec3 half(side / 2, side / 2, std::max(box.Size().z * kMargin, side) / 2);
  const Vec3 centre((low + high) / 2.0f, box.Center().z);
  return {centre - half, centre + half};
}

void ShadowMap::Update(Device& device, const View& view, float distance, FrameUniforms& frame) {
  inUse_ = false;
  const Light* sun = Light::Sun();
  if (distance <= 0 || !sun || sun->shadows == LightShadows::None || Length(sun->Radiance()) < kFaintestSun) return;
  casters_.GatherCasters(view, distance);
  const Mat4 sunFromEye = Compose(Vec3(0), Inverse(sun->Owner()->Rotation()));
  const Bounds box = Fit(sunFromEye * Moving(-view.position), distance);
  if (box.IsEmpty()) return;

  inUse_ = true;
  // From right to left: turns a point relative to the eye into the sun's axes, moves the box's
  // lowest corner to 0 and scales the box to 0..1.
  frame.shadowMatrix = Scaling(1.0f / box.Size()) * Moving(-box.min) * sunFromEye;
  frame.forwardAndShadowTexel.w = box.Size().x / kSide;
  // Stretches 0..1 to the -1..1 of clip space, so the box's middle goes from 0.5 to 0.
  frame.viewProjection = Moving(Vec3(-1)) * Scaling(Vec3(2)) * frame.shadowMatrix;
  mapFromScene_ = frame.shadowMatrix * Moving(-view.position);

  if (!casterMaterial_) casterMaterial_ = Material::Create("ShadowCaster");
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.Id());
  glViewport(0, 0, kSide, kSide);
  // `Clear` respects the scissor rectangle, so a leftover one would keep old depths in the map.
  glDisable(GL_SCISSOR_TEST);
  glDepthRangef(0, 1);
  device.Clear({});
  device.SetFrame(frame);
  // Takes a copy of the item, so that changing the material leaves the gathered list as it is.
  casters_.ForEach([&](DrawItem item) {
    item.material = casterMaterial_.get();
    device.Draw(item);
  });
}

bool ShadowMap::Reaches(const Bounds& bounds) const {
  if (!inUse_) return false;
  const Bounds box = bounds.Transformed(mapFromScene_);
  // Depth may run past 1, because shadows fall on things behind the map's box. A receiver at 3 to
  // 5 depths still counts, one that starts at 18 doesn't.
  return box.max.x > 0 && box.max.y > 0 && box.max.z > 0 && box.min.x < 1 && box.min.y < 1 && box.min.z < kFadedDepth;
}

}  // namespace kv
