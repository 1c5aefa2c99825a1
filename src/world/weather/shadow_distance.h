#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class KVCamera;
class KVCameraManager;

/// On the camera: lets shadows reach just past the aircraft, and in the cockpit no further than the panel.
class ShadowDistance : public Component {
 public:
  float shadowDistance = 50;  ///< m

  void Describe(Fields& fields) override { KV_FIELDS(shadowDistance); }
  void OnStart() override { StartRoutine(FindAircraftAndCockpit()); }
  void OnUpdate() override;

 private:
  Routine FindAircraftAndCockpit();

  Ref<KVAircraft> aircraft;
  bool hasAircraft = false;
  Ref<KVCameraManager> cameraManager;
  Ref<KVCamera> cockpitCamera;
  bool hasCockpitCamera = false;
};

}  // namespace kv
