#pragma once

#include <vector>

#include "bake/geometry/mesh_tools.h"

namespace kv::bake {

/// How much of the sky each point near a model can see, from depth pictures of it taken from all round.
class Occlusion {
 public:
  /// Detail finer than the model's size over `resolution` casts no shade.
  explicit Occlusion(const MeshData& occluders, int resolution = 256, int directions = 64);

  /// 1 in the open, 0 when enclosed.
  float Openness(Vec3 position, Vec3 normal) const;
  /// Darkens the vertex colours; at a strength of 1 an enclosed vertex is black.
  void Shade(MeshData& mesh, float strength = 0.7f) const;

 private:
  struct View {
    Vec3 direction;  // Towards the viewer.
    Mat3 toTexels;
    std::vector<float> nearest;
  };

  Vec3 Project(const View& view, Vec3 position) const;

  int resolution_;
  Vec3 centre_{0};
  float texelSize_ = 1;  // m
  std::vector<View> views_;
};

}  // namespace kv::bake
