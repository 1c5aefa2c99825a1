#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace kv {

void MeshRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_FIELDS(mesh);
}

Bounds MeshRenderer::SceneBounds() const {
  return mesh && !mesh->LocalBounds().IsEmpty() ? mesh->LocalBounds().Transformed(Owner()->Matrix()) : Bounds();
}

void MeshRenderer::Submit(DrawList& list) {
  if (mesh && material) list.AddMesh(*mesh, *material, Owner()->Matrix());
}

void InstancedRenderer::Describe(Fields& fields) {
  MeshRenderer::Describe(fields);
  KV_FIELDS(placements);
}

Bounds InstancedRenderer::SceneBounds() const {
  if (!mesh || !placements || mesh->LocalBounds().IsEmpty() || placements->LocalBounds().IsEmpty()) return {};
  if (measured_ != placements.get()) {
    measured_ = placements.get();
    largestScale_ = 1;
    for (const Vec3& scale : placements->Geometry().normals) {
      largestScale_ = std::max({largestScale_, scale.x, scale.y, scale.z});
    }
  }
  const float reach = Length(glm::max(-mesh->LocalBounds().min, mesh->LocalBounds().max)) * largestScale_;
  const Bounds& places = placements->LocalBounds();
  return Bounds{places.min - reach, places.max + reach}.Transformed(Owner()->Matrix());
}

void InstancedRenderer::Submit(DrawList& list) {
  if (mesh && placements && material) list.AddCopies(*mesh, *placements, *material, Owner()->Matrix(), SceneBounds());
}

}  // namespace kv
