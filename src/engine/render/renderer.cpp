/*
 * Gives renderers their common fields, a material of their own on demand, and the test of layer,
 * level and distance.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/material.h"
#include "engine/render/view.h"

namespace kv {

void Renderer::Describe(Fields& fields) {
  KV_FIELDS(material, castShadows, receiveShadows, sortingOrder, minDistance, maxDistance);
}

Material* Renderer::OwnMaterial() {
  // The weak pointer tells this renderer's copy from a material assigned later, which is copied
  // anew.
  if (material && material != ownMaterial_.lock()) {
    material = std::make_shared<Material>(*material);
    ownMaterial_ = material;
  }
  return material.get();
}

bool Renderer::IsInRange(const View& view, const Bounds& bounds) const {
  const int layer = Owner()->Layer();
  if (!view.camera.cullingMask.Has(layer)) return false;
  // At level 2, bit 2 decides. Gather sets no bit for the level past the last, so nothing shows
  // there.
  if (lodGroup_ && (lodLevels_ >> lodGroup_->LevelFor(view) & 1) == 0) return false;
  if (bounds.IsEmpty()) return true;
  const float distance = view.DistanceTo(bounds);
  const float layerDistance = view.camera.layerCullDistances[layer];
  return distance >= minDistance && distance < maxDistance && (layerDistance <= 0 || distance < layerDistance);
}

}  // namespace kv
