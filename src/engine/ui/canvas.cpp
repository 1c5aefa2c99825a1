/*
 * Maps between a canvas's own units and screen pixels, and keeps the list of enabled canvases. A
 * screen canvas scales about the middle of the screen, while a world canvas goes through a camera
 * and its object's pose. `Tree` refreshes the gathered objects but leaves `Arrange` and `Resolve`
 * to the caller.
 */
#include "engine/ui/canvas.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/draw/canvas_drawer.h"

namespace kv {
namespace {

constexpr Vec2 kFarAway{-1e6f};

std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

Canvas::Canvas() : tree_(std::make_unique<CanvasTree>()) {}
Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

void Canvas::Describe(Fields& fields) {
  KV_FIELDS(renderMode, sortOrder, pixelPerfect, camera, pixelsPerUnit, alwaysOnTop);
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  if (!IsInWorld()) return;
  auto* renderer = Get<WorldCanvasRenderer>();
  (renderer ? renderer : Owner()->Add<WorldCanvasRenderer>())->sortingOrder = sortOrder;
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledCanvases(); }

// On a screen canvas the smaller ratio wins: 2560x1080 against 1280x720 gives 2 and 1.5, so 1.5,
// or 1 when pixel perfect. Raising both sizes to at least 1 avoids dividing by zero.
float Canvas::ScaleFactor() const {
  if (IsInWorld()) return pixelsPerUnit;
  const auto* scaler = Get<CanvasScaler>();
  const Vec2 ratio = glm::max(Screen::Size(), Vec2(1)) /
                     glm::max(scaler ? scaler->referenceResolution : CanvasScaler::kDefaultResolution, Vec2(1));
  const float scale = std::min(ratio.x, ratio.y);
  return pixelPerfect ? std::max(std::floor(scale), 1.0f) : scale;
}

// A screen canvas has its origin in the middle: 1920x1080 at scale 1.5 gives 1280x720 with its
// corner at (-640, -360).
Rect Canvas::Area() const {
  const auto* own = IsInWorld() ? Get<RectTransform>() : nullptr;
  const Vec2 size = own ? own->sizeDelta : IsInWorld() ? Vec2(0) : Screen::Size() / ScaleFactor();
  const Vec2 corner = -size * (own ? own->pivot : Vec2(0.5f));
  return {corner.x, corner.y, size.x, size.y};
}

Vec2 Canvas::ToScreen(Vec2 point) const {
  if (!IsInWorld()) return point * ScaleFactor() + Screen::Size() / 2.0f;
  const Camera* eye = camera ? camera.Get() : Camera::Main();
  if (!eye) return kFarAway;
  const Vec3 seen = eye->WorldToScreenPoint(Owner()->TransformPoint(Vec3(point, 0)));
  return seen.z > 0 ? Vec2(seen) : kFarAway;
}

Vec2 Canvas::FromScreen(Vec2 point) const {
  if (!IsInWorld()) return (point - Screen::Size() / 2.0f) / ScaleFactor();
  const Camera* eye = camera ? camera.Get() : Camera::Main();
  if (!eye || !eye->cullingMask.Has(Owner()->Layer())) return kFarAway;
  // Cuts the ray through the pixel with the canvas's plane. A parallel ray gives a distance that
  // isn't finite, and a negative one means the plane lies behind the ray's start.
  const Ray ray = eye->ScreenPointToRay(point);
  const Vec3 normal = Owner()->Forward();
  const float distance = Dot(Owner()->Position() - ray.origin, normal) / Dot(ray.direction, normal);
  if (!std::isfinite(distance) || distance < 0) return kFarAway;
  return Vec2(Owner()->InverseTransformPoint(ray.origin + ray.direction * distance));
}

CanvasTree& Canvas::Tree() const {
  tree_->Refresh(*this);
  return *tree_;
}

}  // namespace kv
