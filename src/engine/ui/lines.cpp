/*
 * Turns point lists and tick settings into painter calls at each paint and keeps nothing between
 * paints.
 */
#include "engine/ui/lines.h"

#include "engine/ui/draw/painter.h"

namespace kv {

void Lines::Describe(Fields& fields) {
  Graphic::Describe(fields);
  KV_FIELDS(points, thickness, connected);
}

void Lines::Paint(Painter& painter, const Rect& /*rect*/) {
  // Unconnected points pair up as 0-1, 2-3 and so on, and an odd last one is left out.
  for (size_t index = 1; index < points.size(); index += connected ? 1 : 2) {
    painter.Line(points[index - 1], points[index], thickness, color);
  }
}

void TickMarks::Describe(Fields& fields) {
  Graphic::Describe(fields);
  KV_FIELDS(shape, count, step, startAngle, lengths, thickness, centered);
}

void TickMarks::Paint(Painter& painter, const Rect& rect) {
  for (int index = 0; index < count && !lengths.empty(); ++index) {
    // Lengths of {12, 6, 6} make every third mark long. A length of 0 leaves a gap but still takes
    // up its step.
    const float length = lengths[index % lengths.size()];
    const float along = step * static_cast<float>(index);
    if (length <= 0) continue;
    if (shape == Shape::Dial) {
      const float angle = (startAngle + along) * kDegreesToRadians;
      // Sine for x and cosine for y put 0 degrees at the top and 90 at the right.
      const Vec2 outwards(std::sin(angle), std::cos(angle));
      const float radius = std::min(rect.width, rect.height) / 2;
      painter.Line(rect.Center() + outwards * radius, rect.Center() + outwards * (radius - length), thickness, color);
      continue;
    }
    const Vec2 corner = centered ? rect.Center() - length / 2 : rect.Min();
    // The step leads to the middle of the mark's thickness.
    const Rect mark = shape == Shape::Row ? Rect{rect.x + along - thickness / 2, corner.y, thickness, length}
                                          : Rect{corner.x, rect.y + along - thickness / 2, length, thickness};
    painter.Box(mark, {}, {color, color});
  }
}

}  // namespace kv
