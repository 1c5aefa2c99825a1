#pragma once

#include "engine/scene/component.h"

namespace kv {

class Camera;

/// Films the flying showroom aircraft in eight shots, one after another.
class MenuCameraAnimation : public Component {
 public:
  enum class ANIMATION_TYPE {
    A_ROTATE_BACKWARDS,
    B_BACK,
    C_FOWARD,
    D_FRONT,
    E_BACK_ALTERNATE,
    F_FRONT_SIDE,
    G_FLY_LEFT,
    H_ROTATE_TOP,
    X_ANIMATION_SIZE
  };
  static constexpr size_t kShots = static_cast<size_t>(ANIMATION_TYPE::X_ANIMATION_SIZE);

  /// For each shot, both m/s and degrees a second.
  std::array<float, kShots> cameraSpeed{};
  Ref<Object> targetAirplane;
  Ref<Object> targetCockpit;
  float speed = 0;
  /// Added to the height of the first two shots, m; it also sets how the third one drifts.
  float offset = -15;
  float animationTotalTime = 8;  ///< s of each shot
  bool isPaused = false;
  float actualTime = 0;  ///< s into the shot
  ANIMATION_TYPE actualAnimation = ANIMATION_TYPE::A_ROTATE_BACKWARDS;
  ANIMATION_TYPE lastAnimation = ANIMATION_TYPE::X_ANIMATION_SIZE;
  Ref<Camera> mainCamera;
  /// Degrees that the camera turns after aiming, which moves the aircraft off the middle.
  float xRot = 0;
  float yRot = -3;

  void SetTarget(Object* aircraft, Object* cockpit);
  /// Puts the camera where the present shot starts.
  void StartNextCamera();

  void Describe(Fields& fields) override { KV_FIELDS(cameraSpeed, offset, animationTotalTime, xRot, yRot); }
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  bool IsFilming() const { return targetAirplane && targetCockpit && mainCamera && !isPaused; }
  void Advance(float step);
  /// Along the camera's own axes.
  void Move(const Vec3& metres);
};

}  // namespace kv
