/*
 * Finds the main camera and converts points between world, viewport and screen. The conversions
 * start from `PixelRect`, the camera's share of its target texture or the screen, and take axes
 * and scale from a `View` built on each call. In both directions z is the depth along the view, in
 * world units.
 */
#include "engine/render/camera.h"

#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"

namespace kv {

Camera* Camera::Main() {
  for (Camera* camera : Enabled()) {
    if (camera->Owner()->Tag() == kMainTag) return camera;
  }
  return nullptr;
}

void Camera::Describe(Fields& fields) {
  KV_FIELDS(fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, order, clear, backgroundColor,
            cullingMask, layerCullDistances, fog, viewport);
}

Rect Camera::PixelRect() const {
  const Vec2 size = targetTexture ? targetTexture->Size() : Screen::Size();
  return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::Aspect() const {
  // At least one pixel a side, so that an empty viewport does not divide by zero.
  const Vec2 size = glm::max(PixelRect().Size(), Vec2(1));
  return size.x / size.y;
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
  constexpr float kLeastDepth = 1e-6f;
  const View view(*this, PixelRect().Size());
  const Vec3 offset = point - view.position;
  const float depth = Dot(offset, view.forward);
  // In perspective the visible width grows with depth: 2 to the right at depth 4, with a half
  // width of 1, gives 2 / 4 * 0.5 + 0.5 = 0.75. The sign stays negative behind the camera.
  const float spread = orthographic ? 1 : Sign(depth) * std::fmax(std::abs(depth), kLeastDepth);
  const Vec2 across(Dot(offset, view.right), Dot(offset, view.up));
  return {across / (view.halfSize * spread) * 0.5f + 0.5f, depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  const Vec3 share = WorldToViewportPoint(point);
  const Rect pixels = PixelRect();
  return {pixels.Min() + Vec2(share) * pixels.Size(), share.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
  const Rect pixels = PixelRect();
  const View view(*this, pixels.Size());
  // In perspective the pixel size is that at depth 1, so it is multiplied by z.
  const Vec2 across = (Vec2(point) - pixels.Center()) * view.pixelSize * (orthographic ? 1 : point.z);
  return view.position + view.right * across.x + view.up * across.y + view.forward * point.z;
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
  // Starts on the near plane, not at the camera, and aims at the same pixel on the far plane,
  // which gives parallel rays when orthographic. The two planes must differ, or there is no
  // direction.
  const Vec3 origin = ScreenToWorldPoint({point, nearClipPlane});
  return {origin, Normalized(ScreenToWorldPoint({point, farClipPlane}) - origin)};
}

}  // namespace kv
