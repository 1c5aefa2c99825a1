/*
 * Builds the list of views on one object and switches between them so that at most one stays
 * enabled. Adding a view completes its settings and leaves it off. Switching turns every view off
 * before one goes on, and the enabled flag of the views is itself the record of which is active.
 * Only a cutscene needs an index kept aside.
 */
#include "session/camera/kv_camera_manager.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace kv {
namespace {

constexpr std::string_view kTower = "Tower";
constexpr float kTowerSizeFactor = 5;
constexpr float kTowerHeight = 50;  ///< m

/// Lifts the tower above the ground that lies ahead of its target.
void PlaceTower(const KVCameraSettings& settings) {
  constexpr Vec3 kAhead{50, 0, 300};
  const Vec3 target = settings.target->Position();
  Object* eye = settings.camera->Owner();
  const auto ground = Physics::Raycast(target + settings.target->Rotation() * kAhead, kDown, target.y + 1000);
  // Only the height comes from the ground: a hit at 120 m puts the eye at 170 m over its present
  // place. Without a hit it goes 50 m below the target.
  eye->SetPosition(ground ? Horizontal(eye->Position()) + kUp * (ground->point.y + kTowerHeight)
                          : target - kUp * kTowerHeight);
}

}  // namespace

KVCamera* KVCameraManager::AddCamera(KVCameraSettings settings) {
  if (settings.cameraName.empty()) settings.cameraName = EnumName(settings.cameraType);
  settings.followTarget = settings.followTarget && settings.target;
  // Worked out here whatever the caller passed: zooming needs a target and no fixed field of view.
  settings.autoZoom = settings.fieldOfView <= 0 && settings.target;
  if (settings.targetSize <= 0 && settings.target) settings.targetSize = GetAllMeshSizeMagnitude(settings.target);
  // Follows the measuring, so that a measured size is enlarged too: 12 m becomes 60 m.
  if (settings.cameraName == kTower) settings.targetSize *= kTowerSizeFactor;

  KVCamera* view =
      settings.cameraType == KVCameraType::CINEMATIC ? Owner()->Add<KVCameraCinematic>() : Owner()->Add<KVCamera>();
  view->ResetView(settings);
  view->inputManager = inputManager;
  view->SetEnabled(false);
  view->cameraCanReset.Subscribe(this, &KVCameraManager::CameraCanReset);
  return cameras.emplace_back(view);
}

KVCamera* KVCameraManager::SetCameraActive(int index) {
  const int count = static_cast<int>(cameras.size());
  if (index < 0 || index >= count) {
    // With no view enabled there is no next one. This also covers an empty list, for which the
    // remainder below would divide by zero.
    if (GetCameraActive() < 0) return nullptr;
    // Wraps round: with four views, the one after index 3 is (3 + 1) % 4 = 0.
    index = (GetCameraActive() + 1) % count;
  }
  for (KVCamera* view : cameras) view->SetEnabled(false);
  KVCamera* view = cameras[index];
  view->SetEnabled(true);
  if (view->GetSettings().cameraName == kTower) PlaceTower(view->GetSettings());
  return view;
}

int KVCameraManager::GetCameraActive() const {
  const auto view = std::ranges::find_if(cameras, [](const KVCamera* each) { return each->IsEnabled(); });
  return view == cameras.end() ? -1 : static_cast<int>(view - cameras.begin());
}

std::vector<std::string> KVCameraManager::GetCameraNames() const {
  std::vector<std::string> names;
  names.reserve(cameras.size());
  for (const KVCamera* view : cameras) names.push_back(view->GetSettings().cameraName);
  return names;
}

void KVCameraManager::ResetCameraView() {
  if (const int index = GetCameraActive(); index >= 0) cameras[index]->ResetView();
}

void KVCameraManager::DisableCameraController() {
  // A second call in a row finds no view enabled and must not overwrite the index that the first
  // one stored.
  if (GetCameraActive() >= 0) lastCameraIndex = GetCameraActive();
  for (KVCamera* view : cameras) view->SetEnabled(false);
}

float KVCameraManager::GetAllMeshSizeMagnitude(Object* obj) {
  Bounds bounds;
  for (MeshRenderer* renderer : obj->Root()->GetAllInChildren<MeshRenderer>()) bounds.Include(renderer->SceneBounds());
  const Vec3 size = bounds.Size();
  // Half the longest side, not the diagonal: 30 by 8 by 24 m gives 15 m.
  return std::max({size.x, size.y, size.z}) / 2;
}

}  // namespace kv
