#pragma once

#include "engine/camera_rig/virtual_camera.h"

namespace kv {

/// One of the rig's cameras, with whichever stages it has.
struct CutsceneCamera {
  Ref<VirtualCamera> cameraBase;
  Ref<FollowBody> transposer;
  Ref<AimStage> composer;
  Ref<OrbitalBody> orbitalTransposer;
};

/// The camera rig of the missions' shots. It borrows the main camera from the flight's own views.
class CutsceneManager : public Component {
 public:
  /// Its target is in place before the brain looks at it.
  static constexpr int kOrder = CameraBrain::kOrder - 1;

  /// What the cameras look at or orbit.
  Ref<Object> target;
  Ref<Object> other;
  Ref<Object> camerasParent;
  bool followPlayer = false;
  CutsceneCamera cameraFree, cameraFollow, cameraDrone, cameraOrbit;

  /// The scene's, made on first use.
  static CutsceneManager* FindOrCreate();

  void FollowPlayer(bool value) { followPlayer = value; }
  void ResetCameraPriority();
  void EnableCameraRig();
  void DisableCameraRig();

  void Describe(Fields& fields) override {
    KV_REQUIRED(target, camerasParent);
    KV_FIELDS(other);
  }
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void SwitchBrain(bool enabled);

  Ref<CameraBrain> brain_;
};

}  // namespace kv
