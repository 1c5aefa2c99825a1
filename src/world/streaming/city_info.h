#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Marks the root of a city and measures its extent.
class CityInfo : public Component {
 public:
  /// The city's id, such as "saintmartin".
  std::string cityName;
  /// In world coordinates, whatever the world offset. The minimap's picture covers exactly this.
  Bounds cityBounds;

  void Describe(Fields& fields) override { KV_REQUIRED(cityName); }
  void OnCreate() override;
};

}  // namespace kv
