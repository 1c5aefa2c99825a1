#pragma once

#include "engine/physics/contact.h"
#include "engine/scene/component.h"

namespace kv {

class KVAircraft;

/// The trigger over a vehicle's deck. An aircraft that stands in it long enough rides along, and the step is done.
class VTVehicleLanding : public Component, public TriggerListener {
 public:
  float time = 0;     ///< s
  float counter = 0;  ///< s
  bool initialized = false;
  Ref<KVAircraft> aircraft;
  /// Only this one counts, so that an aircraft of many colliders is no quicker.
  Ref<Collider> SavedCollider;

  void Initialize(float seconds);

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace kv
