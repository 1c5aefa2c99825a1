/*
 * Rebuilds the line for each view: its points go into the scene's frame, and AppendRibbon widens
 * them into quads for that view's position.
 */
#include "engine/effects/line_renderer.h"

#include "engine/render/draw_list.h"

namespace kv {

void LineRenderer::Submit(DrawList& list) {
  if (!material || points.size() < 2) return;
  line_.clear();
  for (const Vec3& point : points) {
    // The size so far is this point's index, so three points get 0, 0.5 and 1.
    const float along = static_cast<float>(line_.size()) / static_cast<float>(points.size() - 1);
    line_.push_back({Owner()->TransformPoint(point), width, color, along});
  }
  quads_.clear();
  AppendRibbon(line_, list.GetView().position, quads_);
  list.AddQuads(quads_, *material);
}

void LineRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_FIELDS(points, width, color);
}

}  // namespace kv
