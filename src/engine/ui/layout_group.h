#pragma once

#include "engine/ui/rect_transform.h"

namespace kv {

/// Places the active children that have a `RectTransform` in a row, a column or a grid. It acts after the late update
/// of a frame in which its settings, its size or its children changed.
class LayoutGroup : public Component {
 public:
  enum class Kind { Row, Column, Grid };

  Kind kind = Kind::Row;
  float spacing = 0;
  /// Left, top, right, bottom.
  Vec4 padding{0};
  Anchor alignment = Anchor::TopLeft;
  /// The children of a row or column share its length equally.
  bool expand = false;
  /// The children of a row take its height, those of a column its width.
  bool stretch = false;
  /// The own width of a row, or height of a column or grid, follows the children.
  bool fit = false;
  Vec2 cellSize{100};
  /// 0 takes as many as the width holds.
  int columns = 0;

  void Describe(Fields& fields) override;
  void OnEnable() override { arranged_ = 0; }
  /// Arranges now, for code that needs the children's places at once. False when nothing had changed.
  bool Arrange();

 private:
  size_t Fingerprint(Vec2 size) const;
  Vec2 ArrangeLine(Vec2 inner);
  Vec2 ArrangeGrid(Vec2 inner);
  void Put(RectTransform& child, Vec2 fromTopLeft, Vec2 size) const;

  std::vector<RectTransform*> children_;
  size_t arranged_ = 0;
};

}  // namespace kv
