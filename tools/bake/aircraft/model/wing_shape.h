#pragma once

#include <vector>

#include "bake/aircraft/aircraft_description.h"
#include "bake/geometry/mesh_shapes.h"

namespace kv::bake {

/// The surface of a wing, its winglet and its rounded tip. A place on it is `along`, in metres from the root, and
/// `around`, the fraction of the chord from the leading edge: positive on top, negative below.
class WingShape {
 public:
  explicit WingShape(const WingDescription& wing);

  /// Including the winglet and the tip.
  float Length() const { return stations_.back(); }
  /// UVs are in metres.
  MeshVertex VertexAt(float along, float around) const;
  /// On the chord line.
  Vec3 ChordPoint(float along, float fraction) const;
  float ChordAt(float along) const;
  /// Both ends, the ribs between them, and enough other places to hold the baked shade.
  std::vector<float> Stations(float from, float to) const;
  /// The skin between two stations; `around` must fall.
  MeshData Patch(float from, float to, const std::vector<float>& around) const;
  /// Round the leading edge from the top to the bottom, starting and ending at that fraction of the chord.
  static std::vector<float> AroundNose(float end, int steps);

 private:
  Vec3 PointAt(float along, float around) const;
  /// The rib before a place, and how far the place is towards the next.
  std::pair<size_t, float> Locate(float along) const;

  std::vector<WingRib> ribs_;
  std::vector<float> stations_;
  std::vector<Vec3> ups_;
  float camber_ = 0;
};

}  // namespace kv::bake
