#pragma once

#include "engine/effects/ribbon.h"
#include "engine/render/renderer.h"

namespace kv {

/// A line of some width through points in the object's frame. Its material's picture is stretched once along it.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> points;
  float width = 1;  ///< m in the scene
  Color color;

  void Submit(DrawList& list) override;
  void Describe(Fields& fields) override;

 private:
  std::vector<RibbonPoint> line_;
  std::vector<DrawVertex> quads_;
};

}  // namespace kv
