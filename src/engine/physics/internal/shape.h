#pragma once

#include <memory>

#include "engine/physics/internal/bullet_math.h"

class btCollisionShape;

namespace kv {

struct HeightfieldData;
struct MeshData;

/// The nearest point found so far on a segment.
struct SegmentHit {
  double fraction = 1;
  btVector3 normal{0, 1, 0};
};

/// The part of a segment that lies in a box.
struct SegmentSpan {
  double enter = 0;
  double leave = 1;
  int enterAxis = -1;  ///< -1 when the segment starts inside.

  bool IsEmpty() const { return enter > leave; }
};

SegmentSpan ClipSegment(const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high);

/// A collider's geometry at its scale, in a frame of its own.
class Shape {
 public:
  explicit Shape(Vec3 offset = {}) : offset_(offset) {}
  virtual ~Shape() = default;

  virtual btCollisionShape& Bullet() = 0;
  /// Narrows `hit` and returns true when the segment meets the shape before it.
  virtual bool Cast(const btVector3& from, const btVector3& to, SegmentHit& hit);
  /// Whether a box that overlaps the shape's bounds may also touch the shape.
  bool MayTouch(const btVector3& low, const btVector3& high);
  /// From the collider's object to the shape's origin.
  Vec3 Offset() const { return offset_; }

 private:
  Vec3 offset_;
};

std::unique_ptr<Shape> MakeBoxShape(Vec3 center, Vec3 size);
std::unique_ptr<Shape> MakeSphereShape(Vec3 center, float radius);
std::unique_ptr<Shape> MakeCapsuleShape(Vec3 center, float radius, float height, int axis);
std::unique_ptr<Shape> MakeMeshShape(const MeshData& mesh, Vec3 scale);
std::unique_ptr<Shape> MakeHeightfieldShape(std::shared_ptr<const HeightfieldData> data, int surface, Vec3 scale);

}  // namespace kv
