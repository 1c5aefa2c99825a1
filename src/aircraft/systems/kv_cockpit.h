#pragma once

#include "engine/scene/component.h"

namespace kv {

class Animator;
class KVAircraft;
class KVDoors;
class KVFlap;
class KVLandingGear;
class KVSpoiler;

/// Moves the stick and the levers in the player's cockpit, through the animator on its own object.
class KVCockpit : public Component {
 public:
  Ref<Animator> myAnimation;
  /// The aircraft's first of each; the lever of a system that it lacks stays still.
  Ref<KVFlap> flap;
  Ref<KVLandingGear> gear;
  Ref<KVSpoiler> spoiler;
  Ref<KVAircraft> aircraft;
  Ref<KVDoors> doors;

  void StartCustom(KVAircraft* owner);
  void UpdateCustom();
  /// Hides the canopy, which would mirror itself in a picture of the surroundings.
  void RenderCubeMap();

  void Describe(Fields& fields) override;
};

}  // namespace kv
