#pragma once

#include "engine/ui/graphic.h"

namespace kv {

/// Straight lines with round ends between points of the object's own space.
class Lines : public Graphic {
 public:
  std::vector<Vec2> points;
  float thickness = 2;
  /// Joins each point to the next. Otherwise each two points make one line.
  bool connected = false;

  void Describe(Fields& fields) override;
  void Paint(Painter& painter, const Rect& rect) override;
};

/// The graduations of a ruler or a dial.
class TickMarks : public Graphic {
 public:
  /// A `Row` stands on the rect's lower edge and runs right; a `Column` stands on its left edge and runs up; a `Dial`
  /// points inwards from the circle that fits the rect, clockwise from `startAngle`.
  enum class Shape { Row, Column, Dial };

  Shape shape = Shape::Row;
  int count = 10;
  /// Units between neighbours; degrees on a dial.
  float step = 10;
  /// Degrees clockwise from the top.
  float startAngle = 0;
  /// The lengths of the marks from the first on, repeated.
  std::vector<float> lengths{8};
  float thickness = 2;
  /// A row's or column's marks are centred on the rect's middle line instead.
  bool centered = false;

  void Describe(Fields& fields) override;
  void Paint(Painter& painter, const Rect& rect) override;
};

}  // namespace kv
