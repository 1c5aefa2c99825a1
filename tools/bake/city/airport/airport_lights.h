#pragma once

#include "bake/city/land/landscape.h"
#include "engine/environment/sprite_lights.h"

namespace kv::bake {

/// An airport's lights at their world positions, by the shader that draws them.
struct AirportLights {
  AirportLights(const AirportLayout& airport, const Landscape& land);

  std::vector<SpriteLight> omni, directional, papi, strobe;

 private:
  void LightRunwayEnd(const AirportLayout& airport, const AirportLayout::Runway& runway);
  void LightApproach(const AirportLayout& airport, const AirportLayout::Runway& runway, const Landscape& land);
  /// Round the edge of the pad, and round the ring painted on it.
  void LightHelipad(const AirportLayout& airport);
  /// Along both sides, leaving out those that would stand on other pavement.
  void LightEdges(const AirportLayout& airport, const Strip& strip, float spacing, Color colour, float size);
};

}  // namespace kv::bake
