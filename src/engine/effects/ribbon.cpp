#include "engine/effects/ribbon.h"

#include <algorithm>

namespace kv {
namespace {

// A strip folds over where its points lie closer together than this share of its width, so it is faded there.
constexpr float kCrowdedShare = 0.15f;

}  // namespace

void AppendRibbon(std::span<const RibbonPoint> points, Vec3 eye, std::vector<DrawVertex>& quads) {
  DrawVertex lastLeft;
  DrawVertex lastRight;
  for (size_t index = 0; index < points.size(); ++index) {
    const RibbonPoint& point = points[index];
    const Vec3 run = points[std::min(index + 1, points.size() - 1)].position - points[index - (index > 0)].position;
    const Vec3 side = Normalized(Cross(run, eye - point.position)) * (point.width / 2);
    const float room = InverseLerp(0, point.width * kCrowdedShare, Length(run));
    const uint32_t color = PackColor(point.color.WithAlpha(point.color.a * room));
    const DrawVertex left{point.position - side, {point.along, 0}, color};
    const DrawVertex right{point.position + side, {point.along, 1}, color};
    const bool visible = (color | lastLeft.color) >> 24 != 0;
    if (index > 0 && visible) quads.insert(quads.end(), {lastLeft, left, right, lastRight});
    lastLeft = left;
    lastRight = right;
  }
}

}  // namespace kv
