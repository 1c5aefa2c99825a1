/*
 * Switches the main camera between the flight's own controller and a rig of four virtual cameras.
 * Enabling the rig turns on the brain found on the main camera, sets the layer mask and disables
 * the controller; disabling it turns the brain off and the controller back on. While
 * `followPlayer` is set, the rig's target is moved to the aircraft's centre of gravity in each
 * frame.
 */
#include "missions/cinematics/cutscene_manager.h"

#include "aircraft/kv_aircraft.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv {

CutsceneManager* CutsceneManager::FindOrCreate() {
  auto* rig = Scene::Find<CutsceneManager>();
  return rig ? rig : Ref<Object>(Instantiate("Cutscene Manager"))->Get<CutsceneManager>();
}

void CutsceneManager::OnCreate() {
  // The names are a contract with the rig's template: the child is dereferenced at once, so each
  // must exist below `camerasParent`.
  const auto find = [this](std::string_view name) -> CutsceneCamera {
    const Ref<Object> camera = camerasParent->Find(name);
    return {camera->Get<VirtualCamera>(), camera->Get<FollowBody>(), camera->Get<AimStage>(),
            camera->Get<OrbitalBody>()};
  };
  cameraFree = find("FreeCam");
  cameraFollow = find("FollowCam");
  cameraDrone = find("DroneCam");
  cameraOrbit = find("OrbitCam");
}

// In every frame rather than every physics step: the aircraft is drawn between steps, and the world may have shifted.
void CutsceneManager::OnLateUpdate() {
  if (followPlayer) target->SetPosition(GameManager::instance->aircraft->centerOfGravity->myTransform->Position());
}

// A restart from a checkpoint destroys the rig, perhaps in the middle of a shot.
void CutsceneManager::OnDestroy() {
  if (GameManager::instance && brain_ && brain_->IsActiveAndEnabled()) DisableCameraRig();
}

// Leaves all four cameras off and level in priority, so that the one a shot picks next has no
// rival.
void CutsceneManager::ResetCameraPriority() {
  for (const CutsceneCamera* camera : {&cameraFree, &cameraFollow, &cameraDrone, &cameraOrbit}) {
    camera->cameraBase->SetEnabled(false);
    camera->cameraBase->priority = 0;
  }
}

void CutsceneManager::EnableCameraRig() {
  SwitchBrain(true);
  Camera::Main()->cullingMask = GameManager::instance->airplaneCameraLayerMask;
  GameManager::instance->cameraManager->DisableCameraController();
}

void CutsceneManager::DisableCameraRig() {
  SwitchBrain(false);
  GameManager::instance->cameraManager->EnableCameraController();
}

void CutsceneManager::SwitchBrain(bool enabled) {
  // Looked up on the first switch and then kept. A rig that was never switched has a null
  // `brain_`, which is how `OnDestroy` knows to leave the view alone.
  if (!brain_) brain_ = GameManager::MainCamTransform->Get<CameraBrain>();
  if (!brain_) return LogError("The main camera needs a CameraBrain for cinematics");
  brain_->SetEnabled(enabled);
}

}  // namespace kv
