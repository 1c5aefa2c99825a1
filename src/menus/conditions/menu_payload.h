#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class MenuSpawnController;
class Slider;
class Text;

/// The payload of the next free flight, shown as the aircraft's mass and as cargo in the showroom.
class MenuPayload : public Component {
 public:
  Ref<Text> payloadText;
  Ref<Slider> payloadSlider;
  float payload = 0;  ///< 0..1
  /// The aircraft on show; the showroom sets it.
  Ref<KVAircraft> aircraft;
  Ref<MenuSpawnController> menuSpawnController;

  void ChangePayload();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnStart() override;
};

/// The fuel in the tanks at the start of the next free flight.
class MenuPayloadFuel : public Component {
 public:
  Ref<Text> fuelText;
  Ref<Slider> fuelSlider;
  float fuel = 0;  ///< the slider's value

  void ChangeFuel();

  void Describe(Fields& fields) override;
  void OnStart() override;
};

}  // namespace kv
