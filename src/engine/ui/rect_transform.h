#pragma once

#include "engine/scene/component.h"
#include "engine/ui/affine.h"

namespace kv {

class Canvas;

/// Where a rect hangs in its parent. The first nine are points; the others stretch along an edge, across the middle
/// or over the whole parent.
// clang-format off
enum class Anchor {
  BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight,
  BottomEdge, Row, TopEdge, LeftEdge, Column, RightEdge, Fill
};
// clang-format on

/// An anchor's place in the unit square; the middle of the stretch for one that stretches.
Vec2 AnchorPoint(Anchor anchor);

/// The rectangle of an object on a canvas, in canvas units with y up. An object without one fills its parent. The
/// object's local rotation and scale act about the pivot; its own position is not used.
///
/// Content sets all the fields at once with "place": [anchor, x, y, width, height], which puts the pivot at the anchor
/// (along a stretch the size is added to the parent's), or with "place": ["Fill", left, top, right, bottom].
class RectTransform : public Component {
 public:
  /// Fractions of the parent's rect.
  Vec2 anchorMin{0};
  Vec2 anchorMax{1};
  /// Fraction of the own rect.
  Vec2 pivot{0.5f};
  /// From the anchors to the pivot.
  Vec2 anchoredPosition{0};
  /// The size, less the distance between the anchors.
  Vec2 sizeDelta{0};

  void Describe(Fields& fields) override;
  void Place(Anchor anchor, Vec2 position, Vec2 size);

  /// The rect in its own space, whose origin is the pivot.
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  void SetSize(Vec2 size) { sizeDelta += size - Size(); }

  /// From the lower anchor to the lower left corner, and from the upper anchor to the upper right one.
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
  void SetOffsets(Vec2 min, Vec2 max);
  void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
  void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }

  /// The pivot in the parent's space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position) { anchoredPosition += position - LocalPosition(); }
  /// Degrees counter-clockwise.
  void SetAngle(float degrees) { Owner()->SetLocalAngles({0, 0, degrees}); }

  // Screen points are pixels from the bottom left.
  Vec2 ScreenPosition() const { return LocalToScreen(Vec2(0)); }
  void SetScreenPosition(Vec2 point);
  Vec2 LocalToScreen(Vec2 local) const;
  Vec2 ScreenToLocal(Vec2 point) const;

  Vec2 SizeIn(const Rect& parent) const { return parent.Size() * (anchorMax - anchorMin) + sizeDelta; }
  Vec2 PositionIn(const Rect& parent) const {
    return parent.Min() + parent.Size() * glm::mix(anchorMin, anchorMax, pivot) + anchoredPosition;
  }

 private:
  /// Reads "place" into the fields above.
  struct Placer {
    RectTransform* rect;
    void Load(const Data& data, Loader& loader) const;
    void CopyFrom(const Placer& /*source*/, const CloneMap& /*clones*/) const {}
  };
  Placer place_{this};
};

/// Where an object lies on its canvas, whether or not it has a `RectTransform`.
struct UiFrame {
  /// Null for an object that is on none.
  const Canvas* canvas = nullptr;
  /// In the object's own space.
  Rect rect;
  Affine toCanvas;

  static UiFrame Of(const Object* object);
  /// The frame of a child; `transform` is the child's own, if it has one.
  UiFrame Child(const Object& child, const RectTransform* transform) const;

  Vec2 LocalToScreen(Vec2 local) const;
  Vec2 ScreenToLocal(Vec2 point) const;
  /// The box on the screen around an area of the own space.
  Rect ScreenBounds(const Rect& area) const;
};

}  // namespace kv
