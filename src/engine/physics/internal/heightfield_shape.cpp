/*
 * Presents a heightfield to Bullet as a concave shape whose triangles are made on demand, and
 * casts segments against the same triangles. `Cells` turns a box into a range of cells and hands
 * out two triangles for each; collisions and `Cast` both go through it, so they agree on which
 * cells are left out. All of it works in the shape's own space, with the scale already in the
 * corners.
 */
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/heightfield_data.h"
#include "engine/physics/internal/shape.h"

namespace kv {
namespace {

/// Hands Bullet the triangles of a heightfield's cells. Its own terrain shape can't leave cells out.
class Cells final : public btConcaveShape {
 public:
  // Without surfaces there is nothing to choose by, so -1 takes all cells and the empty list is
  // never indexed. `data_` is declared first because the other initialisers read it.
  Cells(std::shared_ptr<const HeightfieldData> data, int surface, Vec3 scale)
      : data_(std::move(data)), surface_(data_->surfaces.empty() ? -1 : surface), scale_(ToBullet(scale)) {
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;  // Bullet takes its "custom" type for a distance field.
    const Bounds bounds = data_->ComputeBounds();
    low = ToBullet(bounds.min) * scale_;
    high = ToBullet(bounds.max) * scale_;
  }

  // `from` must be the lower corner of the box. Height isn't compared here, so the callback also
  // gets triangles far above or below.
  void processAllTriangles(btTriangleCallback* callback, const btVector3& from, const btVector3& to) const override {
    const int firstColumn = CellAt(from.x() / scale_.x(), data_->columns);
    const int lastColumn = CellAt(to.x() / scale_.x(), data_->columns);
    const int lastRow = CellAt(to.z() / scale_.z(), data_->rows);
    for (int row = CellAt(from.z() / scale_.z(), data_->rows); row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        if (surface_ >= 0 && data_->surfaces[data_->Index(column, row)] != surface_) continue;
        btVector3 west[] = {Corner(column, row), Corner(column, row + 1), Corner(column + 1, row + 1)};
        btVector3 east[] = {west[0], west[2], Corner(column + 1, row)};
        // Each triangle has its own pair of numbers: the cell in column 3 uses 6 and 7 together
        // with its row.
        callback->processTriangle(west, 2 * column, row);
        callback->processTriangle(east, 2 * column + 1, row);
      }
    }
  }
  void getAabb(const btTransform& pose, btVector3& from, btVector3& to) const override {
    btTransformAabb(low, high, 0, pose, from, to);
  }
  // The scale is fixed at construction, so Bullet's own scaling is ignored.
  void setLocalScaling(const btVector3& /*scaling*/) override {}
  const btVector3& getLocalScaling() const override { return scale_; }
  void calculateLocalInertia(btScalar /*mass*/, btVector3& inertia) const override { inertia.setZero(); }
  const char* getName() const override { return "Heightfield"; }

  // The narrower side, so that a piece of this length spans no more than a cell along either axis.
  double CellSize() const { return data_->cellSize * std::min(scale_.x(), scale_.z()); }

  btVector3 low;
  btVector3 high;

 private:
  int CellAt(double distance, int samples) const {
    // With 5 samples the cells are 0 to 3: at 2 m a cell, 7 m gives 3 and so does 100 m, while -1
    // m gives 0. A box beside the field thus still yields edge cells, and the triangle test turns
    // them down.
    return static_cast<int>(std::clamp(distance / data_->cellSize, 0.0, samples - 2.0));
  }
  btVector3 Corner(int column, int row) const {
    const double size = data_->cellSize;
    return btVector3(size * column, data_->Height(column, row), size * row) * scale_;
  }

  std::shared_ptr<const HeightfieldData> data_;
  int surface_;
  btVector3 scale_;
};

struct NearestTriangle final : btTriangleRaycastCallback {
  using btTriangleRaycastCallback::btTriangleRaycastCallback;

  btScalar reportHit(const btVector3& normal, btScalar fraction, int /*part*/, int /*index*/) override {
    hit = {fraction, normal};
    // Bullet keeps this as the new limit, so later triangles count only if they are nearer.
    return fraction;
  }

  SegmentHit hit;
};

class HeightfieldShape final : public Shape {
 public:
  HeightfieldShape(std::shared_ptr<const HeightfieldData> data, int surface, Vec3 scale)
      : cells_(std::move(data), surface, scale) {}

  btCollisionShape& Bullet() override { return cells_; }

  /// Walks the segment in pieces no longer than a cell, seen from above.
  bool Cast(const btVector3& from, const btVector3& to, SegmentHit& hit) override {
    // Flat ground has bounds without height; the slack keeps rounding from clipping the segment
    // away.
    const btVector3 slack(0, 1, 0);
    const SegmentSpan span = ClipSegment(from, to, cells_.low - slack, cells_.high + slack);
    if (span.IsEmpty()) return false;
    const double reach = std::hypot(to.x() - from.x(), to.z() - from.z()) * (span.leave - span.enter);
    // A reach of 7 m over 2 m cells gives 4 pieces of 1.75 m. A vertical segment has no reach and
    // stays in one piece.
    const int pieces = 1 + static_cast<int>(reach / cells_.CellSize());
    const double piece = (span.leave - span.enter) / pieces;
    NearestTriangle nearest(from, to);
    // Starting from the caller's fraction means that only something nearer than its present hit
    // counts.
    nearest.m_hitFraction = hit.fraction;
    // Pieces run from near to far, so the walk ends once the next one starts beyond the nearest
    // hit.
    for (int index = 0; index < pieces && span.enter + piece * index < nearest.m_hitFraction; ++index) {
      btVector3 low = from.lerp(to, span.enter + piece * index);
      btVector3 high = low;
      const btVector3 end = from.lerp(to, span.enter + piece * (index + 1));
      // The segment may run towards -x or -z, so the corners are sorted for `processAllTriangles`.
      low.setMin(end);
      high.setMax(end);
      cells_.processAllTriangles(&nearest, low, high);
    }
    if (nearest.m_hitFraction >= hit.fraction) return false;
    hit = nearest.hit;
    return true;
  }

 private:
  Cells cells_;
};

}  // namespace

std::unique_ptr<Shape> MakeHeightfieldShape(std::shared_ptr<const HeightfieldData> data, int surface, Vec3 scale) {
  return std::make_unique<HeightfieldShape>(std::move(data), surface, scale);
}

}  // namespace kv
