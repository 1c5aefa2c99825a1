#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace kv {

class KVAircraft;

/// Keeps the ground shadow of an aircraft other than the player's on the terrain below it.
struct KVAircraftShadow {
  Ref<KVAircraft> aircraft;
  RaycastHit terrainHit;
  LayerMask terrainMask;

  void StartCustom();
  /// Over a gap in the ground the shadow stays where it was.
  void UpdateCustom();

  void Describe(Fields& fields);
};

}  // namespace kv
