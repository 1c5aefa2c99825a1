#pragma once

#include "engine/scene/component.h"

namespace kv {

/// The flyable square around a city's origin. It starts the scene's guard when the player's aircraft leaves it, and
/// switches the guard off again when the aircraft comes back or is wrecked.
class SimulationAreaBounds : public Component {
 public:
  float halfSize = 0;  // m

  void Describe(Fields& fields) override { KV_REQUIRED(halfSize); }
  void OnUpdate() override;

 private:
  bool outside_ = false;
};

}  // namespace kv
