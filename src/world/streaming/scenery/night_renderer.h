#pragma once

#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"

namespace kv {

/// Draws a mesh of lamps, and costs nothing while they are off.
class NightRenderer : public MeshRenderer {
 public:
  void Submit(DrawList& list) override {
    if (Lighting::Current().night > 0) MeshRenderer::Submit(list);
  }
};

}  // namespace kv
