#pragma once

#include "engine/core/data.h"
#include "world/streaming/city_index.h"

namespace kv::bake {

/// A world position and a heading in degrees.
struct Place {
  Vec3 position;
  float heading = 0;

  /// The point so far right of, above and ahead of it.
  Vec3 Offset(Vec3 metres) const { return position + Euler(0, heading, 0) * metres; }
};

/// Turns the places and positions of a mission's file into world positions. What it can't find is a `ContentError`.
class Places {
 public:
  /// Reads the baked index of the city.
  Places(const std::string& city, std::string frame);

  /// "TNCM/10", "TNCM/Helipad", "TNCM", a landmark or "world".
  Place Find(const std::string& name) const;
  /// Null for any other kind of place.
  const CityIndex::Runway* FindRunway(std::string_view name) const;
  /// A place, [right, up, ahead] from the frame, or [place, right, up, ahead].
  Place Resolve(const Data& position) const;

 private:
  CityIndex city_;
  std::string frame_;
};

}  // namespace kv::bake
