/*
 * Turns a camera's pose and lens into six planes for testing boxes and into projection matrices.
 * Both work on points relative to `position`.
 */
#include "engine/render/view.h"

#include <algorithm>
#include <glm/matrix.hpp>

#include "engine/render/camera.h"

namespace kv {
namespace {

/// The tangent of half the 50 degrees that distances of detail are chosen for.
constexpr float kOrdinaryLens = 0.4663f;

}  // namespace

View::View(const Camera& source, Vec2 pixels)
    : camera(source),
      position(source.Owner()->Position()),
      right(source.Owner()->Right()),
      up(source.Owner()->Up()),
      forward(source.Owner()->Forward()) {
  pixels = glm::max(pixels, Vec2(1));
  const bool flat = camera.orthographic;
  // At 90 degrees this is tan 45 = 1, so 200 by 100 pixels give a half size of (2, 1) and a pixel
  // size of 0.02.
  const float halfHeight = flat ? camera.orthographicSize : std::tan(camera.fieldOfView * kDegreesToRadians / 2);
  halfSize = {halfHeight * pixels.x / pixels.y, halfHeight};
  pixelSize = 2 * halfHeight / pixels.y;
  lensScale = flat ? 1 : std::min(halfHeight / kOrdinaryLens, 1.0f);

  const auto side = [&](Vec3 inwards, float half) {
    // A perspective side passes through the camera, so its offset is 0 and its normal leans
    // forward: the right edge point `right * half + forward` gives -half + half = 0.
    return flat ? Vec4(inwards, half) : Vec4(inwards + forward * half, 0);
  };
  planes_ = {side(right, halfSize.x),
             side(-right, halfSize.x),
             side(up, halfSize.y),
             side(-up, halfSize.y),
             Vec4(forward, -camera.nearClipPlane),
             Vec4(-forward, camera.farClipPlane)};
}

bool View::Sees(const Bounds& bounds) const {
  if (bounds.IsEmpty()) return false;
  const Vec3 centre = bounds.Center() - position;
  const Vec3 half = bounds.Size() * 0.5f;
  return std::ranges::all_of(planes_, [&](const Vec4& plane) {
    // The second term is the box's reach along the normal, so the sum belongs to its innermost
    // corner. A box goes only when that corner is behind some plane.
    return Dot(Vec3(plane), centre) + Dot(glm::abs(Vec3(plane)), half) + plane.w >= 0;
  });
}

Mat4 View::Projection(float nearPlane, float farPlane) const {
  const float depth = farPlane - nearPlane;
  const float middle = (farPlane + nearPlane) / depth;
  const Vec4 x(right / halfSize.x, 0);
  const Vec4 y(up / halfSize.y, 0);
  if (camera.orthographic) return glm::transpose(Mat4(x, y, Vec4(forward * (2 / depth), -middle), Vec4(0, 0, 0, 1)));
  return glm::transpose(Mat4(x, y, Vec4(forward * middle, -2 * farPlane * nearPlane / depth), Vec4(forward, 0)));
}

}  // namespace kv
