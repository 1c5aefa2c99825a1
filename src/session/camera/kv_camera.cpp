/*
 * Moves the camera late in each frame in one of three ways: orbiting a target, standing still and
 * watching it, or looking round from a parent object. `UpdateSettings` must come first, since it
 * chooses the camera and takes the rig. The rig is a centre object, placed on the target and
 * turned by the view angles, with a pivot child set back from it; the eye copies the pivot's pose.
 * `KVCameraCinematic` drives the same angles, distance and target through a cycle of timed shots.
 */
#include "session/camera/kv_camera.h"

#include <cmath>

#include "aircraft/kv_input_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace kv {
namespace {

constexpr float kSmallest = 0.01f;
constexpr float kWidestView = 80;  ///< degrees
constexpr float kDefaultFarClip = 1000;
/// The ground guard looks down from this far above the camera, to half a metre below it.
constexpr float kGuardHeight = 500;
constexpr float kGuardClearance = 0.5f;
/// A stick turns the view this much faster than a finger.
constexpr float kStickFactor = 3;

// A limit of 0 means no limit.
float Limited(float angle, float limit) { return limit == 0 ? angle : Clamp(angle, -limit, limit); }

// A wanted value of 0 keeps the camera's present plane, or takes the fallback if that is 0.01 or
// less.
float ClipPlane(float wanted, float present, float fallback) {
  if (wanted != 0) return wanted;
  return present > kSmallest ? present : fallback;
}

/// Where a cinematic shot starts and how it moves: angles are horizontal and vertical, in degrees.
struct Shot {
  Vec2 angles;
  Vec2 anglesPerSecond;
  // In multiples of `targetSize`: 1.5 at a size of 25 is 37.5 m.
  float distanceInSizes;
};
// `NextShot` casts the index to `KVCameraCinematicType`, so the order here must follow that
// enumeration.
constexpr std::array<Shot, 4> kShots{
    {{{-240, 15}, {-4, -1}, 1.5f}, {{-90, 30}, {0, -2}, 2.5f}, {{-90, 5}, {0, 0}, 2.5f}, {{150, -15}, {4, 2}, 1.5f}}};
constexpr float kShotSeconds = 10;

}  // namespace

Object* KVCamera::Eye() const { return settings.camera->Owner(); }

void KVCamera::UpdateSettings(const KVCameraSettings& newSettings) {
  settings = newSettings;
  if (!settings.camera) settings.camera = Camera::Main();
  Camera& camera = *settings.camera;
  camera.nearClipPlane = settings.nearClipPlane = ClipPlane(settings.nearClipPlane, camera.nearClipPlane, kSmallest);
  camera.farClipPlane = settings.farClipPlane = ClipPlane(settings.farClipPlane, camera.farClipPlane, kDefaultFarClip);
  camera.fieldOfView = settings.fieldOfView = Clamp(settings.fieldOfView, kSmallest, kWidestView);
  camera.cullingMask = settings.cullingMask;
  Eye()->SetParent(settings.parent, false);
  TakeSharedRig();
  // The pivot gets the start pose too, because in an orbit the eye is overwritten from it in each
  // frame.
  for (Object* object : {Eye(), camera_target_pivot.Get()}) {
    object->SetLocalPosition(settings.startPosition);
    object->SetLocalRotation(settings.startRotation);
  }
  // A size of 25 starts the orbit at 37.5 and lets the zoom range from 25 to 75.
  if (settings.target) {
    minDistance = settings.targetSize;
    maxDistance = 3 * settings.targetSize;
    distance = 1.5f * settings.targetSize;
  }
  horizontal_start_angle = vertical_start_angle = 0;
  previous_vertical_angle = 0;
  cameraCanReset.Raise(canReset);
}

void KVCamera::TakeSharedRig() {
  if (camera_target_pivot) return;
  // Found by name, so the first view creates the rig and later ones share it. The pivot must stay
  // the centre's first child.
  camera_target_center = Scene::FindObject("camera_target_center");
  if (!camera_target_center)
    Object::Create("camera_target_pivot", camera_target_center = Object::Create("camera_target_center"));
  camera_target_pivot = camera_target_center->Child(0);
}

void KVCamera::ResetView(const KVCameraSettings& newSettings) {
  // Start angles that are not finite leave the present angles alone.
  if (std::isfinite(horizontal_start_angle) && std::isfinite(vertical_start_angle)) {
    horizontal_angle = horizontal_start_angle;
    vertical_angle = vertical_start_angle;
  }
  canReset = false;
  // Lets `UserLook` announce the next change of view again.
  alreadySentResetAction = false;
  UpdateSettings(newSettings);
}

void KVCamera::CameraCanReset(bool _canReset) {
  canReset = _canReset;
  cameraCanReset.Raise(canReset);
}

void KVCamera::OnEnable() {
  pointer_ = {};
  // A view that was only just added has no settings yet.
  if (settings.camera) ResetView();
}

void KVCamera::OnLateUpdate() {
  if (settings.target) {
    settings.followTarget ? Orbit() : Eye()->LookAt(settings.target->Position());
    if (settings.autoZoom) AutoZoom();
  } else if (settings.allowMouseLook && Eye()->Parent()) {
    UserLook();
    // Added to the parent's angles, so the view turns with the aircraft while the player's own
    // angles stay relative to it.
    Eye()->SetAngles(Eye()->Parent()->Angles() + Vec3(vertical_angle, horizontal_angle, 0));
  }
}

void KVCamera::Orbit() {
  if (settings.allowMouseLook) UserLook();
  Object& pivot = *camera_target_pivot;
  pivot.SetLocalPosition(pivot.LocalRotation() * kForward * -distance);
  // The centre has to be placed and turned before the ground test, which uses the pivot's world
  // position.
  camera_target_center->SetPosition(settings.target->Position());
  TurnCenter();
  // The ray starts high above, so it finds the ground even when the pivot is already below it.
  if (Physics::Raycast(pivot.Position() + kUp * kGuardHeight, kDown, kGuardHeight + kGuardClearance,
                       settings.groundLayer)) {
    // On a hit the view returns to its last clear angle. If it is there already, as when the
    // aircraft itself sinks, it climbs a degree each frame until clear: 12, 13, 14.
    if (vertical_angle == previous_vertical_angle) previous_vertical_angle += 1;
    vertical_angle = previous_vertical_angle;
    TurnCenter();
  } else {
    previous_vertical_angle = vertical_angle;
  }
  Eye()->SetPose(pivot.Position(), pivot.Rotation());
}

void KVCamera::TurnCenter() const {
  const Vec3 target = settings.target->Angles();
  // The target's roll is left out, so the horizon stays level. Its heading always counts, its
  // pitch only with `fixedHorizonRotation`.
  camera_target_center->SetAngles(
      {vertical_angle + (settings.fixedHorizonRotation ? target.x : 0), horizontal_angle + target.y, 0});
}

void KVCamera::UserLook() {
  pointer_.Update();
  Vec2 stick;
  if (inputManager) {
    stick = {inputManager->GetInput(KVControllerSurface::CAMERA_MOVE_X),
             -inputManager->GetInput(KVControllerSurface::CAMERA_MOVE_Y)};
  }
  const bool stickIdle = stick == Vec2(0);
  if (pointer_.IsPressedOnGame() || !stickIdle) {
    const float rate = (stickIdle ? 1 : kStickFactor) * mouseSpeed * Time::Delta() * settings.targetSize;
    const Vec2 turn = (stick + pointer_.Movement() * mouseSpeed) * rate;
    horizontal_angle = Limited(horizontal_angle + turn.x, settings.maxHorizontalRotation);
    vertical_angle = Limited(vertical_angle - turn.y, settings.maxVerticalRotation);
  }
  canReset = horizontal_angle != horizontal_start_angle || vertical_angle != vertical_start_angle;
  // The exchange runs only when there is something to reset, so the event is raised once, at the
  // first change after a reset.
  if (canReset && !std::exchange(alreadySentResetAction, true)) cameraCanReset.Raise(true);
  // With `autoZoom` the field of view does the zooming, so the distance is left alone.
  if (!settings.autoZoom) distance = Clamp(distance - pointer_.Zoom(), minDistance, maxDistance);
}

void KVCamera::AutoZoom() const {
  const float away = Distance(Eye()->Position(), settings.target->Position());
  // A size of 25 seen from 250 away gives about 5.7 degrees.
  const float wanted = Clamp(std::atan2(settings.targetSize, away) * kRadiansToDegrees, 1, 60);
  float velocity = 0;
  float& fieldOfView = settings.camera->fieldOfView;
  fieldOfView = Clamp(SmoothDamp(fieldOfView, wanted, velocity, 0.01f, Time::Delta()), 0.1f, kWidestView);
}

void KVCameraCinematic::OnEnable() {
  if (!settings.camera) return;
  KVCamera::OnEnable();
  // The shots change the settings' target, so only the first time finds the original there.
  if (!primaryTarget) primaryTarget = settings.target;
  // Must come after the base class, whose reset would overwrite the shot's angles and distance.
  NextShot();
}

void KVCameraCinematic::OnLateUpdate() {
  // Turned before the base class places the eye, so the movement shows in this same frame.
  const Vec2 turn = kShots[actualCamera].anglesPerSecond * Time::Delta();
  horizontal_angle += turn.x;
  vertical_angle += turn.y;
  KVCamera::OnLateUpdate();
  animationTime -= Time::Delta();
  if (animationTime < 0) NextShot();
}

void KVCameraCinematic::NextShot() {
  CameraCanReset(false);
  // After the last shot the cycle returns to the first.
  actualCamera = (actualCamera + 1) % static_cast<int>(kShots.size());
  cameraCinematicType = static_cast<KVCameraCinematicType>(actualCamera);
  animationTime = kShotSeconds;

  const Shot& shot = kShots[actualCamera];
  horizontal_angle = shot.angles.x;
  vertical_angle = shot.angles.y;
  distance = shot.distanceInSizes * settings.targetSize;
  settings.target = cameraCinematicType == KVCameraCinematicType::ROTATE_LEFT_RIGHT ? primaryTarget : alternateTarget;
  settings.followTarget = cameraCinematicType != KVCameraCinematicType::FIXED_LEFT;
  // A standing shot is placed once, here; `OnLateUpdate` then only turns the eye towards the
  // target.
  if (settings.followTarget) return;
  // Stand ahead, to the side and above, and let the aircraft pass.
  const Object& target = *settings.target;
  Eye()->SetPosition(target.Position() + Horizontal(target.Forward()) * 100.0f + (target.Right() + kUp) * 50.0f);
  Eye()->LookAt(target.Position());
}

}  // namespace kv
