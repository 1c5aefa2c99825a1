/*
 * Wraps Bullet's collision shapes in one interface for rays and box tests, both given in the
 * shape's own frame. `Cast` takes the nearest hit so far and replaces it only with a nearer one,
 * so a caller can pass the same hit through many shapes. Boxes clip the ray exactly with
 * `ClipSegment`, while the other shapes made here use Bullet's ray test. The Make functions turn a
 * collider's dimensions into Bullet's conventions.
 */
#include "engine/physics/internal/shape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/assets/mesh_data.h"

namespace kv {
namespace {

/// Any convex shape of Bullet's.
template <class Convex>
class ConvexShape : public Shape {
 public:
  // The centre goes to the base class as the offset; Bullet's shape itself stays centred on its
  // own origin.
  template <class... Args>
  explicit ConvexShape(Vec3 center, Args... args) : Shape(center), shape_(args...) {}

  btCollisionShape& Bullet() override { return shape_; }

 protected:
  Convex shape_;
};

/// Bullet finds a ray's hit on a convex shape by iteration, which is too coarse for a box the size of the sea.
class BoxShape final : public ConvexShape<btBoxShape> {
 public:
  using ConvexShape::ConvexShape;

  bool Cast(const btVector3& from, const btVector3& to, SegmentHit& hit) override {
    const btVector3 half = shape_.getHalfExtentsWithMargin();
    const SegmentSpan span = ClipSegment(from, to, -half, half);
    // No entry axis means that the ray starts inside, which counts as a miss.
    if (span.IsEmpty() || span.enterAxis < 0 || span.enter >= hit.fraction) return false;
    hit = {span.enter, {0, 0, 0}};
    // The normal points against the ray. With a half size of 1, a ray along x from -3 to 1 enters
    // at (-1 + 3) / 4 = 0.5 and gets the normal -1 on x.
    hit.normal[span.enterAxis] = to[span.enterAxis] > from[span.enterAxis] ? -1 : 1;
    return true;
  }
};

class MeshShape final : public Shape {
 public:
  // Bullet keeps pointers into the vertex and index arrays instead of copying them. The shape
  // therefore owns both, and they mustn't be resized once the mesh part is set up. The scale is
  // baked into the vertices.
  MeshShape(const MeshData& mesh, Vec3 scale) : positions_(mesh.positions), indices_(mesh.indices) {
    for (Vec3& position : positions_) position *= scale;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(positions_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions_.data());
    part.m_vertexStride = sizeof(Vec3);
    // The vertices are floats even where `btScalar` is a double.
    part.m_vertexType = PHY_FLOAT;
    triangles_.addIndexedMesh(part);
    shape_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
  }

  btCollisionShape& Bullet() override { return *shape_; }

 private:
  // Members are destroyed from last to first, so these arrays outlive the Bullet objects that
  // point into them.
  std::vector<Vec3> positions_;
  std::vector<uint32_t> indices_;
  btTriangleIndexVertexArray triangles_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

// Bullet offers triangles whose bounds may meet the box; the exact test settles it. After the
// first success the rest are passed over.
struct TriangleInBox final : btTriangleCallback {
  void processTriangle(btVector3* triangle, int /*part*/, int /*index*/) override {
    found = found || TestTriangleAgainstAabb2(triangle, low, high);
  }

  btVector3 low;
  btVector3 high;
  bool found = false;
};

}  // namespace

// Keeps the latest entry and the earliest exit over the three axes. In the unit square, a segment
// from (-1, -3) to (3, 1) leaves x at 0.5 but enters y only at 0.75, so the span is empty.
SegmentSpan ClipSegment(const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high) {
  SegmentSpan span;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::max(from[axis], to[axis]) < low[axis] || std::min(from[axis], to[axis]) > high[axis]) return {1, 0};
    const double change = to[axis] - from[axis];
    // The segment runs parallel to these faces and, after the test above, between them; dividing
    // by `change` would fail.
    if (change == 0) continue;
    const double enter = ((change > 0 ? low : high)[axis] - from[axis]) / change;
    // With `>=`, a segment that starts exactly on a face and heads inward still gets an entry
    // axis.
    if (enter >= span.enter) span = {enter, span.leave, axis};
    span.leave = std::min(span.leave, ((change > 0 ? high : low)[axis] - from[axis]) / change);
  }
  return span;
}

bool Shape::Cast(const btVector3& from, const btVector3& to, SegmentHit& hit) {
  btCollisionObject object;
  object.setCollisionShape(&Bullet());
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  // Bullet then reports only hits nearer than the one already found.
  result.m_closestHitFraction = hit.fraction;
  const btMatrix3x3& level = btMatrix3x3::getIdentity();
  btCollisionWorld::rayTestSingle(btTransform(level, from), btTransform(level, to), &object, &Bullet(),
                                  btTransform::getIdentity(), result);
  if (result.hasHit()) hit = {result.m_closestHitFraction, result.m_hitNormalWorld};
  return result.hasHit();
}

bool Shape::MayTouch(const btVector3& low, const btVector3& high) {
  // For a convex shape the overlap of bounds is answer enough, so true may still mean no contact.
  // A concave one can have wide bounds with much empty space, so its triangles are checked.
  if (!Bullet().isConcave()) return true;
  TriangleInBox search;
  search.low = low;
  search.high = high;
  static_cast<btConcaveShape&>(Bullet()).processAllTriangles(&search, low, high);
  return search.found;
}

std::unique_ptr<Shape> MakeBoxShape(Vec3 center, Vec3 size) {
  return std::make_unique<BoxShape>(center, ToBullet(size / 2.0f));
}

std::unique_ptr<Shape> MakeSphereShape(Vec3 center, float radius) {
  return std::make_unique<ConvexShape<btSphereShape>>(center, radius);
}

std::unique_ptr<Shape> MakeCapsuleShape(Vec3 center, float radius, float height, int axis) {
  // Bullet measures a capsule between the centres of its caps: height 2 and radius 0.5 give 1. A
  // height below two radii gives 0, which is a sphere.
  const float straight = std::max(height - 2 * radius, 0.0f);
  if (axis == 0) return std::make_unique<ConvexShape<btCapsuleShapeX>>(center, radius, straight);
  if (axis == 2) return std::make_unique<ConvexShape<btCapsuleShapeZ>>(center, radius, straight);
  return std::make_unique<ConvexShape<btCapsuleShape>>(center, radius, straight);
}

std::unique_ptr<Shape> MakeMeshShape(const MeshData& mesh, Vec3 scale) {
  return std::make_unique<MeshShape>(mesh, scale);
}

}  // namespace kv
