#pragma once

#include "engine/render/renderer.h"

namespace kv {

class Mesh;

/// Draws a mesh at its object's pose.
class MeshRenderer : public Renderer {
 public:
  Asset<Mesh> mesh;

  Bounds SceneBounds() const override;
  void Submit(DrawList& list) override;
  void Describe(Fields& fields) override;
};

}  // namespace kv
