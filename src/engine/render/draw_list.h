#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_vertex.h"
#include "engine/render/view.h"

namespace kv {

class Material;
class Mesh;
class Renderer;
class Texture;

/// A stretch of a mesh's indices; by default all of them.
struct IndexRange {
  uint32_t first = 0;
  uint32_t count = ~0u;
};

/// One draw call.
struct DrawItem {
  const Material* material = nullptr;
  /// Null for triangles that the list itself holds.
  const Mesh* mesh = nullptr;
  /// In place of the material's "_MainTex".
  const Texture* texture = nullptr;
  IndexRange range;
  Mat4 matrix{1};
  /// In the scene; empty for a backdrop.
  Bounds bounds;
  bool receiveShadows = false;
};

/// What the renderers want drawn in one picture. Whatever they hand it by reference must last until the picture is
/// done. It drops what is out of sight.
class DrawList {
 public:
  const View& GetView() const { return *view_; }

  void AddMesh(const Mesh& mesh, const Material& material, const Mat4& matrix);
  /// Some of a mesh's triangles, which lie within `sceneBounds`.
  void AddMesh(const Mesh& mesh, const Material& material, const Mat4& matrix, const Bounds& sceneBounds,
               IndexRange range = {});
  /// Something infinitely far away, which its shader places on the far plane.
  void AddBackdrop(const Mesh& mesh, const Material& material, const Mat4& matrix = Mat4(1));

  /// Copies the triangles. Those of one renderer and queue are drawn in the order they were added.
  void AddTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices, const Material& material,
                    const Mat4& matrix = Mat4(1), const Texture* texture = nullptr);
  /// Four vertices a quad, clockwise around it.
  void AddQuads(std::span<const DrawVertex> vertices, const Material& material, const Mat4& matrix = Mat4(1),
                const Texture* texture = nullptr);

  /// Refills the list from the enabled renderers that the view can see.
  void GatherVisible(const View& view);
  /// Refills the list from those that cast shadows within `distance` of the view, in sight or not.
  void GatherCasters(const View& view, float distance);

  /// The items in the order to draw them.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const SortKey& key : order_) visit(items_[key.index]);
  }
  std::span<const DrawVertex> Vertices() const { return vertices_; }
  std::span<const uint32_t> Indices() const { return indices_; }

 private:
  struct SortKey {
    int queue;
    int sortingOrder;
    float distance;
    size_t index;

    auto operator<=>(const SortKey&) const = default;  // NOLINT(modernize-use-nullptr): a false alarm on `= default`
  };

  template <class Wanted>
  void Gather(const View& view, Wanted wanted);
  void Add(DrawItem item, float distance);
  void AddIfSeen(const DrawItem& item);
  void AddPendingIndices(std::span<const DrawVertex> vertices, size_t firstIndex, DrawItem item);

  const View* view_ = nullptr;
  const Renderer* renderer_ = nullptr;
  bool casters_ = false;
  /// The distance that all copied triangles of the current renderer are sorted by; negative until it is known.
  float sharedDistance_ = -1;
  std::vector<DrawItem> items_;
  std::vector<SortKey> order_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace kv
