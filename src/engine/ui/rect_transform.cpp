/*
 * Works out where an object's rectangle lies from its own fields and those of the objects above
 * it. `UiFrame::Of` climbs to the nearest canvas and comes down again, each step deriving a
 * child's rect and transform from its parent's. No result is stored, so sizes and positions follow
 * a changed ancestor at the next call, and each call costs a step for every object up to the
 * canvas.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace kv {
namespace {

struct AnchorSpan {
  Vec2 min;
  Vec2 max;
};

// Relies on the order of the enumerators, which come in threes: `TopRight` is 8, so its column is
// 2 and its row is 2, giving (1, 1). `Fill` must be tested first, since it also compares as above
// `LeftEdge`.
AnchorSpan SpanOf(Anchor anchor) {
  const int index = static_cast<int>(anchor);
  const float step = static_cast<float>(index % 3) / 2;
  if (anchor == Anchor::Fill) return {{0, 0}, {1, 1}};
  if (anchor >= Anchor::LeftEdge) return {{step, 0}, {step, 1}};
  if (anchor >= Anchor::BottomEdge) return {{0, step}, {1, step}};
  const int row = index / 3;
  const Vec2 point(step, static_cast<float>(row) / 2);
  return {point, point};
}

}  // namespace

Vec2 AnchorPoint(Anchor anchor) {
  const AnchorSpan span = SpanOf(anchor);
  return (span.min + span.max) / 2.0f;
}

// A bare name leaves the four numbers at zero. Input of another form is reported and changes no
// field.
void RectTransform::Placer::Load(const Data& data, Loader& loader) const {
  const std::optional<Anchor> anchor = ParseEnum<Anchor>((data.IsList() ? data[size_t{0}] : data).AsText());
  bool sound = anchor && (data.IsText() || data.Size() == 5);
  std::array<float, 4> numbers{};
  for (size_t index = 0; sound && data.IsList() && index < numbers.size(); ++index) {
    sound = data[index + 1].IsNumber();
    numbers[index] = data[index + 1].AsFloat();
  }
  if (!loader.Expect(sound, "an anchor's name and four numbers", data)) return;
  rect->Place(*anchor, {numbers[0], numbers[1]}, {numbers[2], numbers[3]});
  // Needs the pivot that `Place` has just set. Margins run inwards while offsets run right and up,
  // so right and top change sign: ["Fill", 10, 20, 30, 40] gives offsets of (10, 40) and (-30,
  // -20), and a `sizeDelta` of (-40, -60).
  if (anchor == Anchor::Fill) rect->SetOffsets({numbers[0], numbers[3]}, {-numbers[2], -numbers[1]});
}

void RectTransform::Describe(Fields& fields) {
  fields.Add("place", place_);
  KV_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

void RectTransform::Place(Anchor anchor, Vec2 position, Vec2 size) {
  const AnchorSpan span = SpanOf(anchor);
  anchorMin = span.min;
  anchorMax = span.max;
  pivot = AnchorPoint(anchor);
  anchoredPosition = position;
  sizeDelta = size;
}

Rect RectTransform::LocalRect() const { return UiFrame::Of(Owner()).rect; }

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  sizeDelta = max - min;
  anchoredPosition = min + sizeDelta * pivot;
}

Vec2 RectTransform::LocalPosition() const { return PositionIn(UiFrame::Of(Owner()->Parent()).rect); }

void RectTransform::SetScreenPosition(Vec2 point) {
  SetLocalPosition(UiFrame::Of(Owner()->Parent()).ScreenToLocal(point));
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const { return UiFrame::Of(Owner()).LocalToScreen(local); }
Vec2 RectTransform::ScreenToLocal(Vec2 point) const { return UiFrame::Of(Owner()).ScreenToLocal(point); }

UiFrame UiFrame::Of(const Object* object) {
  if (!object) return {};
  // A canvas ends the climb, so nothing above it affects the frame.
  if (const Canvas* canvas = object->Get<Canvas>()) return {canvas, canvas->Area(), {}};
  return Of(object->Parent()).Child(*object, object->Get<RectTransform>());
}

UiFrame UiFrame::Child(const Object& child, const RectTransform* transform) const {
  const Vec2 size = transform ? transform->SizeIn(rect) : rect.Size();
  // The origin is the pivot: a size of 100 by 40 with the pivot at the top left puts the lower
  // left corner at (0, -40).
  const Vec2 corner = -size * (transform ? transform->pivot : Vec2(0.5f));
  // A turn out of the canvas's plane is seen straight on, so it foreshortens the object.
  const Affine local{Vec2(child.LocalRotation() * kRight) * child.LocalScale().x,
                     Vec2(child.LocalRotation() * kUp) * child.LocalScale().y,
                     transform ? transform->PositionIn(rect) : rect.Center()};
  return {canvas, {corner.x, corner.y, size.x, size.y}, toCanvas * local};
}

Vec2 UiFrame::LocalToScreen(Vec2 local) const { return canvas ? canvas->ToScreen(toCanvas(local)) : toCanvas(local); }

Vec2 UiFrame::ScreenToLocal(Vec2 point) const { return toCanvas.Undo(canvas ? canvas->FromScreen(point) : point); }

Rect UiFrame::ScreenBounds(const Rect& area) const {
  Vec2 low(kInfinity);
  Vec2 high(-kInfinity);
  // All four corners are needed because the object may be turned: a square of 100 turned by 45
  // degrees has a box about 141 wide.
  for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
    const Vec2 point = LocalToScreen(area.Min() + area.Size() * corner);
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace kv
