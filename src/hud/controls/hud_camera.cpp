/*
 * Runs the camera button and its fan of dots, one for each camera name. A click either steps to
 * the next view or, after the camera has been moved, only resets the present one. OfferReset
 * switches between these two states, changing the icon and hiding the dots while a reset is
 * offered.
 */
#include "hud/controls/hud_camera.h"

#include "engine/render/graphics.h"
#include "engine/scene/template.h"
#include "hud/messages/hud_names_fade.h"
#include "menus/menu_audio_manager.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kFanDegrees = 120;
constexpr float kShadowDistance = 50;

}  // namespace

void HUDCamera::Describe(Fields& fields) {
  KV_REQUIRED(namesFade, dotTemplate, CameraIcon, ResetCameraIcon, MyImg);
  KV_OPERATIONS(onClick);
}

// Meant to run once, as it appends dots and subscribes. The first dot starts lit to match
// cameraIndex, which starts at 0.
void HUDCamera::initCameras(GameManager* manager) {
  gameManager = manager;
  cameraNames = gameManager->cameraManager->GetCameraNames();
  const float apart = kFanDegrees / static_cast<float>(std::max<size_t>(cameraNames.size(), 1));
  for (size_t index = 0; index < cameraNames.size(); ++index) {
    auto* dot = Instantiate(dotTemplate, Owner())->Get<HUDCameraDot>();
    dot->setSelected(index == 0);
    // Centres the fan on zero: three cameras lie 40 degrees apart, at 40, 0 and -40, and a single
    // one at 0.
    dot->myRect->SetAngle(kFanDegrees / 2 - apart / 2 - apart * static_cast<float>(index));
    greenDots.emplace_back(dot);
  }
  gameManager->cameraManager->cameraCanReset.Subscribe(this, &HUDCamera::OnCameraMoved);
}

void HUDCamera::OnCameraMoved(bool moved) {
  // A false report is ignored; the offer ends with a click or with ShowCamera.
  if (moved) OfferReset(true);
}

void HUDCamera::OfferReset(bool offered) {
  ResetAvailable = offered;
  MyImg->sprite = offered ? ResetCameraIcon : CameraIcon;
  for (const HUDCameraDot* dot : greenDots) dot->SetEnableAndDisabled(!offered);
}

void HUDCamera::onClick() {
  if (greenDots.empty()) return;
  Graphics::SetShadowDistance(kShadowDistance);
  MenuAudioManager::playClickSound();
  if (ResetAvailable) {
    gameManager->cameraManager->ResetCameraView();
    OfferReset(false);
    return;
  }
  // Wraps round, so with three views 2 leads to 0. NextCamera is given no index and has to advance
  // in step with this one.
  ShowCamera((cameraIndex + 1) % static_cast<int>(greenDots.size()));
  gameManager->NextCamera();
}

void HUDCamera::ShowCamera(int index) {
  if (index < 0 || index >= std::ssize(greenDots)) return;
  OfferReset(false);
  // Cleared before the new dot is lit, so showing the current view again leaves its dot on.
  greenDots[cameraIndex]->setSelected(false);
  cameraIndex = index;
  greenDots[cameraIndex]->setSelected(true);
  namesFade->fadeInCamera(cameraNames[index]);
}

}  // namespace kv
