/*
 * Shows the flying aircraft in a loop of eight camera shots. SetTarget hands over the aircraft,
 * StartNextCamera puts the camera at the opening of the present shot, and OnLateUpdate moves it
 * with Advance until the shot's time is up and the next one starts. The shot and its clock stand
 * still while a target is lacking or filming is paused.
 */
#include "menus/showroom/menu_camera_animation.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace kv {
namespace {

using enum MenuCameraAnimation::ANIMATION_TYPE;

/// Where a shot starts; the height is above the aircraft.
struct Opening {
  float fieldOfView;
  Vec3 position;
  Vec3 angles;
};

constexpr Opening kOpenings[MenuCameraAnimation::kShots] = {
    {20, {95.67728f, 45.3973f, -65.49682f}, {18.4784f, -56.2299f, -2.9998f}},
    {20, {-87.4f, 64.9f, -91.1f}, {24.1789f, 44.40367f, 7.447601f}},
    {20, {199.729f, 74.56721f, -104.9677f}, {15.9486f, -55.6524f, 358.8562f}},
    {25, {37.05f, 18, 64.47f}, {15.9506f, -145.7413f, -1.3915f}},
    {15, {-85.02218f, 51, -193.8261f}, {15.5843f, 22.3241f, 1.365262f}},
    {15, {-22.05235f, 56.38491f, 142.6327f}, {19.1158f, 171.5092f, 7.5502f}},
    {15, {146.6059f, 56.67799f, -13.59322f}, {16.562f, -65.6701f, 0.3148f}},
    {20, {47.85692f, 82.20704f, 108.6002f}, {36.579f, 207.4793f, 1.0806f}}};

}  // namespace

void MenuCameraAnimation::OnEnable() { mainCamera = Camera::Main(); }

// A shot is started only when there was no target before; otherwise the present one goes on with
// the new target.
void MenuCameraAnimation::SetTarget(Object* aircraft, Object* cockpit) {
  const bool first = !targetAirplane;
  targetAirplane = aircraft;
  targetCockpit = cockpit;
  if (first) StartNextCamera();
}

// Restarts the shot in actualAnimation; choosing the next one and resetting actualTime are left to
// the callers.
void MenuCameraAnimation::StartNextCamera() {
  if (!IsFilming()) return;
  lastAnimation = actualAnimation;
  const auto shot = static_cast<size_t>(actualAnimation);
  const Opening& opening = kOpenings[shot];
  const Vec3 target = targetAirplane->Position();
  speed = cameraSpeed[shot];
  mainCamera->fieldOfView = opening.fieldOfView;
  Object& camera = *mainCamera->Owner();
  // Only the target's height is added, so x and z suit an aircraft over the scene's origin. With
  // an offset of -15, the first shot opens 45.4 - 15 = 30.4 m above the target.
  camera.SetPose(opening.position + kUp * (target.y + (actualAnimation <= B_BACK ? offset : 0)), Euler(opening.angles));
  if (actualAnimation != B_BACK) camera.LookAt(target);
  if (actualAnimation >= G_FLY_LEFT) Move(kRight * -targetCockpit->LocalPosition().y);
}

void MenuCameraAnimation::OnLateUpdate() {
  if (!IsFilming()) return;
  Advance(speed * Time::Delta());
  actualTime += Time::Delta();
  if (actualTime > animationTotalTime) {
    actualTime = 0;
    actualAnimation = static_cast<ANIMATION_TYPE>((static_cast<size_t>(actualAnimation) + 1) % kShots);
    StartNextCamera();
  }
  // Advance and StartNextCamera aim the camera afresh, so this turn does not add up from frame to
  // frame.
  mainCamera->Owner()->Rotate({xRot, yRot, 0});
  Graphics::SetShadowDistance(2 * Distance(Owner()->Position(), targetAirplane->Position()));
}

void MenuCameraAnimation::Advance(float step) {
  Object& camera = *mainCamera->Owner();
  const Vec3 target = targetAirplane->Position();
  const Vec3 cockpit = targetCockpit->Position();
  switch (actualAnimation) {
    case A_ROTATE_BACKWARDS:
      Move({step, 0, step});
      camera.RotateAround(target, kUp, step);
      break;
    case B_BACK: Move({step, -step, -step}); break;
    // With an offset of -15, a step of 1 goes 1 m towards the target, then 0.5 m left and 0.75 m
    // down.
    case C_FOWARD:
      camera.SetPosition(MoveTowards(camera.Position(), target, step));
      Move({-0.5f * step, offset * step / 20, 0});
      break;
    case D_FRONT: Move({2 * step, -step, step}); break;
    case E_BACK_ALTERNATE:
      camera.LookAt(target);
      camera.RotateAround(target, kUp, step);
      return;
    case F_FRONT_SIDE:
      Move({0, -step / 1.5f, step / 0.65f});
      camera.RotateAround(target, kUp, -step);
      break;
    case G_FLY_LEFT:
      Move({-step, -0.25f * step, 0});
      camera.RotateAround(cockpit, Normalized(Vec3(0, 1, 0.25f)), -0.5f * step);
      break;
    default: Move({step, -step, step}); camera.RotateAround(cockpit, kUp, -0.5f * step);
  }
  camera.LookAt(target);
}

void MenuCameraAnimation::Move(const Vec3& metres) {
  Object& camera = *mainCamera->Owner();
  camera.SetPosition(camera.Position() + camera.TransformDirection(metres));
}

}  // namespace kv
