#pragma once

#include "session/camera/kv_camera.h"

namespace kv {

/// The flight's views in their order, of which exactly one is enabled outside cutscenes.
class KVCameraManager : public Component {
 public:
  /// For `SetCameraActive`: the one after the enabled one.
  static constexpr int kNext = -1;

  std::vector<Ref<KVCamera>> cameras;
  /// Passes on the event of whichever view is enabled.
  Event<bool> cameraCanReset;
  Ref<KVInputManager> inputManager;

  /// Adds a disabled view. A field of view of 0 zooms to the target; a target size of 0 is measured.
  KVCamera* AddCamera(KVCameraSettings settings);
  /// Null when the next one is asked for while none is enabled.
  KVCamera* SetCameraActive(int index);
  /// -1 when none is enabled.
  int GetCameraActive() const;
  std::vector<std::string> GetCameraNames() const;
  void ResetCameraView();
  /// A cutscene takes the camera, and gives it back to the same view.
  void DisableCameraController();
  void EnableCameraController() { SetCameraActive(lastCameraIndex); }
  void CameraCanReset(bool canReset) const { cameraCanReset.Raise(canReset); }
  /// The largest half-extent of the meshes of the whole tree that `obj` is in.
  static float GetAllMeshSizeMagnitude(Object* obj);

  void OnStart() override { SetCameraActive(0); }

 private:
  int lastCameraIndex = 0;
};

}  // namespace kv
