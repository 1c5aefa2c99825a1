#pragma once

#include "engine/scene/component.h"

namespace kv {

class Camera;

/// One staged picture: the poses that the aircraft and the camera had when it was found. Only their relation counts.
struct KVCameraPosition {
  Vec3 posAircraft;           ///< m
  Vec3 rotAircraft;           ///< degrees
  Vec3 posCamera;             ///< m
  Vec3 rotCamera;             ///< degrees
  float yAircraftOffset = 0;  ///< m that the aircraft is raised by
  float fieldOfView = 60;     ///< degrees
  bool isActive = false;

  void Describe(Fields& fields) {
    KV_FIELDS(posAircraft, rotAircraft, posCamera, rotCamera, yAircraftOffset, fieldOfView, isActive);
  }
};

/// Freezes a flight for store pictures. P prints the present poses, and N stages the first active position.
class KVScreenShotPosition : public Component {
 public:
  bool screenshotTime = false;
  std::vector<KVCameraPosition> lstPositions;
  /// Set it to stage the next position, the first time a random one.
  bool chooseOneForMe = false;
  Ref<Object> aircraft;
  Ref<Object> mainCameraTransform;
  Ref<Camera> mainCameraCamera;
  /// Where the aircraft was when it was first frozen.
  std::optional<Vec3> firstPosition;
  int indiceRandom = -1;

  void Describe(Fields& fields) override { KV_FIELDS(screenshotTime, lstPositions, chooseOneForMe); }
  void OnUpdate() override;

 private:
  void Prepare();
  void PrintPoses() const;
  void StageNext();
  void Stage(KVCameraPosition& position) const;
};

}  // namespace kv
