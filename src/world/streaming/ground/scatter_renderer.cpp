/*
 * Turns each cell of scattered items into one mesh when the camera comes near, and draws only the
 * leading part of it whose items are still in range. Submit drops, keeps, builds or draws each
 * cell's batch, and MakeBatch records where each item's indices end. Both rely on a cell's items
 * being stored by falling prominence.
 */
#include "world/streaming/ground/scatter_renderer.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "world/streaming/ground/city_ground.h"
#include "world/streaming/ground/scatter_mesh.h"

namespace kv {

/// The mesh of one cell.
struct ScatterRenderer::Batch {
  struct Entry {
    float range;
    // Counted from the start of the mesh and including this item, so that drawing up to here also
    // draws every item before it.
    uint32_t endIndex;
  };

  Mesh mesh;
  Bounds bounds;
  /// For each item; the ranges fall.
  std::vector<Entry> entries;
};

// Batch is complete only here, and deleting the elements of batches_ needs the complete type.
ScatterRenderer::ScatterRenderer() = default;
ScatterRenderer::~ScatterRenderer() = default;

void ScatterRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_REQUIRED(items);
  KV_FIELDS(reach);
}

void ScatterRenderer::OnEnable() {
  Renderer::OnEnable();
  ground_ = Owner()->GetInParent<CityGround>();
}

std::unique_ptr<ScatterRenderer::Batch> ScatterRenderer::MakeBatch(const ScatterData::Cell& cell) const {
  const Vec3 world = Owner()->Position() - ground_->Owner()->Position();
  auto batch = std::make_unique<Batch>();
  MeshData& mesh = batch->mesh.Edit();
  for (uint32_t index = cell.first; index < cell.first + cell.count; ++index) {
    const ScatterItem item = items->Item(index);
    // The ground is asked in its own coordinates; taking off world.y brings the height back to
    // this object's.
    AppendScatterItem(mesh, item, ground_->HeightAt(Vec2(world.x, world.z) + item.position) - world.y);
    batch->entries.push_back({item.Prominence() * reach, static_cast<uint32_t>(mesh.indices.size())});
  }
  // A tree's vertices all stand at its middle.
  constexpr float kCrown = 15;
  const Bounds bounds = mesh.ComputeBounds();
  batch->bounds = {bounds.min - kCrown, bounds.max + kCrown};
  return batch;
}

void ScatterRenderer::Submit(DrawList& list) {
  if (!items || !material || !ground_) return;
  const View& view = list.GetView();
  const Vec3 origin = Owner()->Position();
  const Vec2 eye(view.position.x - origin.x, view.position.z - origin.z);
  batches_.resize(items->cells.size());
  for (size_t index = 0; index < batches_.size(); ++index) {
    const ScatterData::Cell& cell = items->cells[index];
    std::unique_ptr<Batch>& batch = batches_[index];
    // The distance to the cell's square, less the range of its first item. With cells of 500 m and
    // a range of 800 m, a batch is built within 800 m, kept undrawn up to 1300 m and dropped
    // beyond, so small moves don't rebuild it.
    const float beyond = Distance(eye, glm::clamp(eye, cell.corner, cell.corner + items->cellSize)) -
                         items->Item(cell.first).Prominence() * reach;
    if (beyond > items->cellSize) batch.reset();
    if (beyond > 0) continue;
    if (!batch) batch = MakeBatch(cell);

    const Bounds bounds{batch->bounds.min + origin, batch->bounds.max + origin};
    const float distance = Lerp(view.DistanceTo(bounds), Distance(view.position, bounds.Center()), 0.5f);
    // With ranges of 900, 600 and 300 at a distance of 500, this finds the third item, and the
    // first two are drawn.
    const auto end =
        std::ranges::partition_point(batch->entries, [distance](const auto& entry) { return entry.range > distance; });
    if (end != batch->entries.begin())
      list.AddMesh(batch->mesh, *material, Owner()->Matrix(), bounds, {0, (end - 1)->endIndex});
  }
}

}  // namespace kv
