#include "engine/render/gl/camera_painter.h"

#include <GLES3/gl3.h>

#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"

namespace kv {
namespace {

/// Up to this ratio of far to near plane, one slice is precise enough.
constexpr float kShallowView = 4000;
/// The cut lies at least this many near planes away, which keeps a followed aircraft in one slice.
constexpr float kLeastCut = 180;
/// The slices' solids overlap, because large triangles are not clipped exactly enough to meet without a crack.
constexpr float kOverlap = 1.04f;

bool Touches(const View& view, const Bounds& bounds, float nearPlane, float farPlane) {
  if (bounds.IsEmpty()) return farPlane >= view.camera.farClipPlane;
  const float centre = Dot(bounds.Center() - view.position, view.forward);
  const float half = Dot(bounds.Size() * 0.5f, glm::abs(view.forward));
  if (centre + half < nearPlane || centre - half > farPlane) return false;
  return view.camera.orthographic || view.DistanceTo(bounds) <= farPlane * Length(Vec3(view.halfSize, 1));
}

}  // namespace

void CameraPainter::Paint(const Camera& camera, const Rect& area, float shadowDistance, bool upsideDown) {
  const View view(camera, area.Size());
  upsideDown_ = upsideDown;
  frame_.Capture(view);

  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  shadowMap_.Update(device_, view, shadowDistance, frame_);
  glBindFramebuffer(GL_FRAMEBUFFER, target);

  const glm::ivec4 pixels(glm::round(Vec4(area.Min(), area.Size())));
  glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
  if (camera.viewport != Rect{0, 0, 1, 1}) glEnable(GL_SCISSOR_TEST);
  glScissor(pixels.x, pixels.y, pixels.z, pixels.w);
  if (camera.clear == Camera::Clear::Color) device_.Clear(camera.backgroundColor);
  if (camera.clear == Camera::Clear::Depth) device_.Clear({});

  list_.GatherVisible(view);
  device_.SetTriangles(list_.Vertices(), list_.Indices());
  const float nearPlane = camera.nearClipPlane;
  const float farPlane = camera.farClipPlane;
  if (camera.orthographic || farPlane < nearPlane * kShallowView) {
    for (const bool solids : {true, false}) PaintSlice(view, {nearPlane, farPlane, 0, 1}, solids);
  } else {
    const float cut = std::fmax(std::sqrt(nearPlane * farPlane), nearPlane * kLeastCut);
    const Slice nearSlice{nearPlane, cut * kOverlap, 0, 0.5f};
    const Slice farSlice{cut, farPlane, 0.5f, 1};
    PaintSlice(view, nearSlice, true);
    PaintSlice(view, farSlice, true);
    PaintSlice(view, farSlice, false);
    // What blends must not be drawn twice, so it stops at the cut, at the depth that the solids have there.
    const float depthAtCut = nearSlice.lastDepth * (1 - nearPlane / cut) / (1 - nearPlane / nearSlice.farPlane);
    PaintSlice(view, {nearPlane, cut, 0, depthAtCut}, false);
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthRangef(0, 1);
}

void CameraPainter::PaintSlice(const View& view, const Slice& slice, bool solids) {
  frame_.viewProjection = view.Projection(slice.nearPlane, slice.farPlane);
  for (int column = 0; upsideDown_ && column < 4; ++column) frame_.viewProjection[column].y *= -1;
  device_.SetFrame(frame_, upsideDown_);
  glDepthRangef(slice.firstDepth, slice.lastDepth);

  list_.ForEach([&](const DrawItem& item) {
    const RenderState& state = item.material->state;
    // What blends, or leaves no depth, must wait until whatever lies behind it is there.
    // A decal goes with the solid that it lies on, or that solid would show bare where the slices overlap.
    const bool opaque = state.depthWrite && state.blend == BlendMode::Off;
    const bool solid = state.queue < RenderQueue::kSky && (opaque || state.depthOffset > 0);
    if (solid != solids || !Touches(view, item.bounds, slice.nearPlane, slice.farPlane)) return;
    ShaderVariant variant;
    if (state.queue < RenderQueue::kTransparent && !item.bounds.IsEmpty()) {
      variant.shadows = item.receiveShadows && shadowMap_.Reaches(item.bounds);
      variant.lamps = frame_.LampReaches(item.bounds);
    }
    device_.Draw(item, variant);
  });
}

}  // namespace kv
