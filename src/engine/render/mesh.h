#pragma once

#include <string>

#include "engine/assets/asset_types.h"
#include "engine/assets/mesh_data.h"
#include "engine/render/gpu_handle.h"

namespace kv {

/// Triangles to draw (".glb"). It needs no graphics context until it is drawn.
class Mesh {
 public:
  explicit Mesh(MeshData data = {}, std::string name = "");
  static Asset<Mesh> Decode(const AssetFile& file);

  const std::string& Name() const { return name_; }
  const MeshData& Geometry() const { return data_; }
  /// For refilling the mesh; ask again for every change. Its bounds follow by themselves.
  MeshData& Edit();

  /// A shader's `aUv2`: none, or one for each vertex.
  const std::vector<Vec2>& SecondUvs() const { return secondUvs_; }
  void SetSecondUvs(std::vector<Vec2> uvs);

  const Bounds& LocalBounds() const;
  /// For a mesh whose shader moves its vertices; holds until the next `Edit`.
  void SetLocalBounds(const Bounds& bounds);

 private:
  friend class Device;

  std::string name_;
  MeshData data_;
  std::vector<Vec2> secondUvs_;
  mutable Bounds bounds_;
  mutable bool boundsStale_ = false;
  mutable bool uploadStale_ = true;
  mutable GpuHandle vertexArray_;
  mutable GpuHandle vertices_;
  mutable GpuHandle indices_;
};

}  // namespace kv
