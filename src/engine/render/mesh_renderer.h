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

/// Draws many copies of a mesh in one call. Each vertex of `placements` is a copy: its position, its scale as the
/// normal, its yaw in degrees as uv.x, and its tint as the colour.
class InstancedRenderer : public MeshRenderer {
 public:
  Asset<Mesh> placements;

  Bounds SceneBounds() const override;
  void Submit(DrawList& list) override;
  void Describe(Fields& fields) override;

 private:
  /// The largest scale of any copy, and the placements that it was found for.
  mutable float largestScale_ = 1;
  mutable const Mesh* measured_ = nullptr;
};

}  // namespace kv
