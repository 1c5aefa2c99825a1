#pragma once

#include "aircraft/gear/kv_landing_gear.h"

namespace kv {

class Image;

/// A lamp for each gear leg: green when it is down, blinking while it travels.
class HUDGearState : public Component {
 public:
  std::vector<Ref<Image>> gearStates;

  void StartCustom();
  /// A leg without a lamp is passed over.
  void changeGearState(int index, KVLandingGear::KVLandingGearState gearState);

  void Describe(Fields& fields) override { KV_REQUIRED(gearStates); }
  void OnUpdate() override;

 private:
  std::vector<bool> animating;
  std::vector<int> ctdFade;
};

}  // namespace kv
