/*
 * Fills the list for one view and puts it in drawing order. Gather sets the view, the mode and the
 * current renderer, then lets the renderer submit its items through the public Add methods, which
 * read that state and so work during a gather. They end in the private Add, which stores the item
 * and a sort key that points to it by index. Sorting moves the small keys and leaves the items and
 * copied triangles in place.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace kv {
namespace {

DrawItem MakeItem(const Mesh* mesh, const Material& material, const Mat4& matrix, const Bounds& bounds) {
  DrawItem item;
  item.mesh = mesh;
  item.material = &material;
  item.matrix = matrix;
  item.bounds = bounds;
  return item;
}

}  // namespace

// The view is kept by pointer, so it must outlive the use of the list. The cheap tests of layer
// and shadow flag come before the bounds are worked out.
template <class Wanted>
void DrawList::Gather(const View& view, Wanted wanted) {
  view_ = &view;
  items_.clear();
  order_.clear();
  vertices_.clear();
  indices_.clear();
  for (Renderer* renderer : Renderer::Enabled()) {
    if (!view.camera.cullingMask.Has(renderer->Owner()->Layer()) || (casters_ && !renderer->castShadows)) continue;
    const Bounds bounds = renderer->SceneBounds();
    if (!wanted(bounds) || !renderer->IsInRange(view, bounds)) continue;
    renderer_ = renderer;
    // Forgets the last renderer's distance, so that this one's first visible batch of copied
    // triangles sets its own.
    sharedDistance_ = -1;
    renderer->Submit(*this);
  }
  // Keys compare by queue, sorting order, distance and then index, so equal items keep the order
  // in which they were added.
  std::sort(order_.begin(), order_.end());
}

void DrawList::GatherVisible(const View& view) {
  casters_ = false;
  // Empty bounds cannot be tested for sight, so such a renderer passes and its items are judged as
  // they are added.
  Gather(view, [&](const Bounds& bounds) { return bounds.IsEmpty() || view.Sees(bounds); });
}

void DrawList::GatherCasters(const View& view, float distance) {
  casters_ = true;
  // A caster out of sight can still throw its shadow into the picture, so distance alone decides.
  Gather(view, [&](const Bounds& bounds) { return !bounds.IsEmpty() && view.DistanceTo(bounds) < distance; });
}

void DrawList::Add(DrawItem item, float distance) {
  const RenderState& state = item.material->state;
  // A distance that is not a number would break the strict order that std::sort relies on.
  if (!item.material->GetShader() || !std::isfinite(distance)) return;
  if (casters_ && (state.blend != BlendMode::Off || !item.mesh)) return;
  item.receiveShadows = renderer_->receiveShadows;
  // Solids before the sky go near to far, so that hidden pixels fail the depth test early. The
  // rest go far to near by a negated distance: 5 and 20 become -5 and -20, and the one at 20 comes
  // first.
  const bool nearFirst = state.queue < RenderQueue::kSky && state.blend == BlendMode::Off;
  order_.push_back({state.queue, renderer_->sortingOrder, nearFirst ? distance : -distance, items_.size()});
  items_.push_back(item);
}

void DrawList::AddIfSeen(const DrawItem& item) {
  if (item.bounds.IsEmpty() || (!casters_ && !view_->Sees(item.bounds))) return;
  // Solids go by their nearest point, so that a large one that surrounds the eye hides what lies behind it early.
  const float toCentre = Distance(view_->position, item.bounds.Center());
  // The tenth of the centre's distance parts solids whose nearest points are equally far: centres
  // at 10 m and 50 m add 1 and 5.
  Add(item, item.material->state.blend == BlendMode::Off ? view_->DistanceTo(item.bounds) + toCentre * 0.1f : toCentre);
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const Mat4& matrix) {
  if (!mesh.LocalBounds().IsEmpty()) AddMesh(mesh, material, matrix, mesh.LocalBounds().Transformed(matrix));
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const Mat4& matrix, const Bounds& sceneBounds,
                       IndexRange range) {
  DrawItem item = MakeItem(&mesh, material, matrix, sceneBounds);
  item.range = range;
  AddIfSeen(item);
}

void DrawList::AddBackdrop(const Mesh& mesh, const Material& material, const Mat4& matrix) {
  // With no bounds to test, it bypasses AddIfSeen.
  if (!view_->camera.orthographic) Add(MakeItem(&mesh, material, matrix, {}), 0);
}

void DrawList::AddTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices,
                            const Material& material, const Mat4& matrix, const Texture* texture) {
  const size_t firstIndex = indices_.size();
  // The vertices are appended later, in AddPendingIndices, so the size now is where they will
  // start. With 8 held already, index 2 becomes 10.
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const uint32_t index : indices) indices_.push_back(base + index);
  DrawItem item = MakeItem(nullptr, material, matrix, {});
  item.texture = texture;
  AddPendingIndices(vertices, firstIndex, item);
}

void DrawList::AddQuads(std::span<const DrawVertex> vertices, const Material& material, const Mat4& matrix,
                        const Texture* texture) {
  const size_t firstIndex = indices_.size();
  // One to three vertices left over at the end make no quad.
  for (size_t quad = 0; quad < vertices.size() / 4; ++quad) {
    const auto base = static_cast<uint32_t>(vertices_.size() + quad * 4);
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + corner);
  }
  DrawItem item = MakeItem(nullptr, material, matrix, {});
  item.texture = texture;
  AddPendingIndices(vertices, firstIndex, item);
}

// Expects the caller to have appended the indices from `firstIndex` on, but not the vertices. When
// nothing is to be seen, cutting the indices back to `firstIndex` undoes the batch.
void DrawList::AddPendingIndices(std::span<const DrawVertex> vertices, size_t firstIndex, DrawItem item) {
  Bounds local;
  for (const DrawVertex& vertex : vertices) {
    local.min = glm::min(local.min, vertex.position);
    local.max = glm::max(local.max, vertex.position);
  }
  if (!local.IsEmpty()) item.bounds = local.Transformed(item.matrix);
  if (indices_.size() == firstIndex || !view_->Sees(item.bounds)) return indices_.resize(firstIndex);

  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  item.range = {static_cast<uint32_t>(firstIndex), static_cast<uint32_t>(indices_.size() - firstIndex)};
  // Later batches of this renderer reuse the first one's distance. Within a queue their keys then
  // differ in the index alone, which keeps them in the order they were added.
  if (sharedDistance_ < 0) sharedDistance_ = Distance(view_->position, item.bounds.Center());
  Add(item, sharedDistance_);
}

}  // namespace kv
