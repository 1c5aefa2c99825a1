#pragma once

#include "missions/module.h"

namespace kv {

/// Places the aircraft, on the ground or in the air, facing the way the step does.
class StartModule : public Module {
 public:
  StartModule() : Module("Start") {}

  bool onAir = false;
  /// High above where the aircraft is, out of a cinematic's way.
  bool cinematicRepositioning = false;
  /// At the step's own height, whatever lies above or below.
  bool isNepalVNLK = false;
  Vec3 spawnPosition;  ///< world, m

  void Initialize() override;
  void Describe(Fields& fields) override { KV_FIELDS(onAir, cinematicRepositioning, isNepalVNLK); }
};

/// Brings an aircraft that starts in the air up to flying speed, and then removes itself.
class VTAccelerateAirplane : public Component {
 public:
  bool AccelerateAirplane = true;

  void OnUpdate() override;
};

}  // namespace kv
