#pragma once

#include <limits>

#include "engine/scene/component.h"
#include "session/camera/look_pointer.h"

namespace kv {

class Camera;
class KVInputManager;

enum class KVCameraType { DEFAULT, CINEMATIC };

/// How one view drives the engine's camera.
struct KVCameraSettings {
  std::string cameraName;
  /// Orbits the target; otherwise it looks at it from where it stands.
  bool followTarget = false;
  /// The orbit pitches with the target.
  bool fixedHorizonRotation = false;
  bool allowMouseLook = false;
  /// The main camera when empty.
  Ref<Camera> camera;
  KVCameraType cameraType = KVCameraType::DEFAULT;
  bool autoZoom = false;
  float targetSize = 0;  ///< m
  Vec3 startPosition;
  Quat startRotation;
  float maxVerticalRotation = 0;    ///< degrees; 0 is no limit
  float maxHorizontalRotation = 0;  ///< degrees; 0 is no limit
  float fieldOfView = 0;            ///< degrees
  float nearClipPlane = 0;          ///< m; 0 keeps the camera's
  float farClipPlane = 0;           ///< m; 0 keeps the camera's
  LayerMask cullingMask = LayerMask::All();
  Ref<Object> target;
  Ref<Object> parent;
  /// What the orbit stays above.
  LayerMask groundLayer;
};

/// One view of the flight. While it is enabled it places the engine's camera after each frame.
class KVCamera : public Component {
 public:
  /// The camera stands still before markers and name tags are placed on the screen.
  static constexpr int kOrder = -50;

  /// Whether the player has turned the view away from its start.
  Event<bool> cameraCanReset;
  Ref<KVInputManager> inputManager;
  float horizontal_angle = 0;  ///< degrees
  float vertical_angle = 0;    ///< degrees
  float mouseSpeed = 20;
  float distance = 0;  ///< m

  const KVCameraSettings& GetSettings() const { return settings; }
  void UpdateSettings(const KVCameraSettings& newSettings);
  virtual void ResetView() { ResetView(settings); }
  virtual void ResetView(const KVCameraSettings& newSettings);
  void CameraCanReset(bool _canReset);

  void OnEnable() override;
  void OnLateUpdate() override;

 protected:
  void Orbit();
  Object* Eye() const;

  KVCameraSettings settings;

 private:
  void TakeSharedRig();
  void TurnCenter() const;
  void UserLook();
  void AutoZoom() const;

  /// Every view shares these two: the centre sits on the target and the pivot, below it, where the camera goes.
  Ref<Object> camera_target_center;
  Ref<Object> camera_target_pivot;
  float minDistance = 0;
  float maxDistance = 0;
  /// The look angles that a reset returns to, degrees; unknown until the first settings.
  float horizontal_start_angle = std::numeric_limits<float>::infinity();
  float vertical_start_angle = std::numeric_limits<float>::infinity();
  float previous_vertical_angle = 0;
  bool canReset = false;
  bool alreadySentResetAction = false;
  LookPointer pointer_;
};

/// Goes round four canned shots, ten seconds each.
class KVCameraCinematic : public KVCamera {
 public:
  enum class KVCameraCinematicType { ROTATE_LEFT_RIGHT, CIRCLE_RIGHT, FIXED_LEFT, ROTATE_BOTTOM_UP };

  KVCameraCinematicType cameraCinematicType = KVCameraCinematicType::ROTATE_LEFT_RIGHT;
  Ref<Object> alternateTarget;
  Ref<Object> primaryTarget;

  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  void NextShot();

  float animationTime = 10000;  ///< s left of this shot
  int actualCamera = 0;
};

}  // namespace kv
