#pragma once

#include <vector>

#include "bake/aircraft/aircraft_description.h"
#include "bake/geometry/mesh_shapes.h"

namespace kv::bake {

/// The smooth surface through a body's sections.
class BodyShape {
 public:
  explicit BodyShape(const BodyDescription& body);

  float Front() const { return samples_.front().z; }
  float Back() const { return samples_.back().z; }
  BodySection SectionAt(float z) const;
  /// 0 above and below the body.
  float HalfWidthAt(float z, float y) const;
  /// Where the top line first rises to that height, coming from the nose.
  float WhereTopReaches(float y) const;
  /// The point of the right side at (z, y), with its normal.
  MeshVertex SideAt(float z, float y) const;
  /// A closed ring from the keel, up the left side and down the right.
  Ring RingAt(float z, int sides) const;
  /// Rings that crowd where the outline bends.
  MeshData Skin(int rings, int sides) const;

 private:
  std::vector<BodySection> samples_;  // Close enough to interpolate in a straight line.
};

}  // namespace kv::bake
