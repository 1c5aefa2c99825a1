#pragma once

#include "aircraft/presentation/kv_particles_config.h"

namespace kv {

class BlobShadowProjector;
class MeshRenderer;

/// One light or group of lights. Beacons, strobes and navigation lights grow with their distance from the camera, so
/// that they show from far away.
class KVAircraftLight : public Component {
 public:
  /// In a request to switch, `None` means every kind.
  enum class LightTypes {
    None,
    Beacon,
    Strobe,
    Navigation,
    Cockpit,
    Landing,
    Taxi,
    Recognition,
    Wing,
    Logo,
    Cabin,
    General,
    Headlight,
    Brake
  };

  LightTypes lightType = LightTypes::None;
  /// Scaled to nothing while the light is on.
  Ref<Object> associatedBone;
  bool lookAtCam = false;
  /// The glows.
  std::vector<KVParticlesConfig> childLightParts;
  Ref<KVAircraft> aircraft;
  bool lightIsOn = true;
  /// The pools of light that it throws on the ground.
  std::vector<Ref<BlobShadowProjector>> childProjectors;
  /// Its material's "_Lights" follows the switch.
  Ref<MeshRenderer> lightMaterialToSwitch;
  Vec3 lightOriginalScale;
  Vec3 lightScaleAux;
  float sizeAircraft = 1;
  /// The two ends of the distance scale, m².
  float minDistanceEquals1 = 0;
  float maxDistanceEqualsMaxSize = 0;
  /// Counts frames; the scale is worked out on every second one.
  unsigned ctdPerformance = 0;
  /// Undoes the scale of the aircraft; -1 until it is known.
  float aircraftScale = -1;
  float lightTypeFactor = 1;
  bool updateLightSizes = true;
  /// The beacons started so far, on all aircraft. It staggers them, so that they don't flash in unison.
  static inline int indexForLight = 0;
  /// A beacon that still waits for its turn.
  bool turnBeconOff = false;
  float maxLightScale = 8;

  /// Leaves the light off.
  void StartCustom();
  void UpdateCustom(Vec3 lookAtPosition);
  void ActivateLights(LightTypes typeToTurnOn, bool turnOn);
  void turnBeconLightsOn();

  void Describe(Fields& fields) override;

 private:
  void FitDistanceScale();
  void ScaleWithDistance();
  void SetChildrenActive(bool active);
};

}  // namespace kv
