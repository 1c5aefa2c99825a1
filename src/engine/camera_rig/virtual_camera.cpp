/*
 * Shows the leading virtual camera through a real one. Virtual cameras list themselves while
 * enabled; in the late update the brain picks a leader, has it placed, and then copies its pose
 * and lens. The others are not placed by the brain and keep their pose until they lead.
 */
#include "engine/camera_rig/virtual_camera.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace kv {
namespace {

/// The ground is looked for from this far above the camera, and the camera kept this far over it; m.
constexpr float kGroundSearch = 200;
constexpr float kGroundClearance = 1.2f;

std::vector<VirtualCamera*> enabledCameras;

}  // namespace

void VirtualCamera::OnEnable() { enabledCameras.push_back(this); }

void VirtualCamera::OnDisable() { std::erase(enabledCameras, this); }

VirtualCamera* VirtualCamera::Leading() {
  // Among equal priorities the one enabled first wins.
  return enabledCameras.empty() ? nullptr : std::ranges::max(enabledCameras, {}, &VirtualCamera::priority);
}

void VirtualCamera::Place() const {
  // The body goes first, because the aim turns the camera from where it then stands.
  if (const auto* body = Get<FollowBody>()) body->Place();
  if (const auto* aim = Get<AimStage>(); aim && aim->target) Owner()->LookAt(aim->target->Position());
}

void FollowBody::Place() const {
  if (!target) return;
  Vec3 position = target->Position() + target->Rotation() * Offset();
  // The ray ends 1.2 under the camera, so a hit means it is too low: over ground at 5, a camera at
  // 6 is lifted to 6.2.
  if (const auto ground =
          Physics::Raycast(position + kUp * kGroundSearch, kDown, kGroundSearch + kGroundClearance, groundLayers)) {
    position.y = ground->point.y + kGroundClearance;
  }
  Owner()->SetPosition(position);
}

void CameraBrain::OnLateUpdate() {
  const VirtualCamera* shown = VirtualCamera::Leading();
  auto* camera = Get<Camera>();
  if (!shown || !camera) return;
  shown->Place();
  Owner()->SetPose(shown->Owner()->Position(), shown->Owner()->Rotation());
  camera->fieldOfView = shown->fieldOfView;
  camera->nearClipPlane = shown->nearClipPlane;
}

}  // namespace kv
