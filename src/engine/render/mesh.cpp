/*
 * Keeps geometry with its bounds: Edit marks both bounds and upload stale, and LocalBounds
 * recomputes when next asked.
 */
#include "engine/render/mesh.h"

namespace kv {

Mesh::Mesh(MeshData data, std::string name)
    : name_(std::move(name)), data_(std::move(data)), bounds_(data_.ComputeBounds()) {}

Asset<Mesh> Mesh::Decode(const AssetFile& file) {
  return std::make_shared<Mesh>(MeshData::Decode(file.bytes), file.name);
}

MeshData& Mesh::Edit() {
  boundsStale_ = uploadStale_ = true;
  return data_;
}

void Mesh::SetSecondUvs(std::vector<Vec2> uvs) {
  secondUvs_ = std::move(uvs);
  uploadStale_ = true;
}

const Bounds& Mesh::LocalBounds() const {
  if (boundsStale_) bounds_ = data_.ComputeBounds();
  boundsStale_ = false;
  return bounds_;
}

void Mesh::SetLocalBounds(const Bounds& bounds) {
  bounds_ = bounds;
  // Otherwise a pending recomputation from an earlier Edit would overwrite the bounds given here.
  boundsStale_ = false;
}

}  // namespace kv
