/*
 * Places a mesh in the scene by its owner's matrix, both for its bounds and its draw; without a
 * mesh or a material it submits nothing.
 */
#include "engine/render/mesh_renderer.h"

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

}  // namespace kv
