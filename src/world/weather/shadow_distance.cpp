/*
 * Sets the shadow distance each frame from the gap between this object and the aircraft, or to a
 * short fixed one in the cockpit view. A routine fills in the aircraft first and the cockpit
 * camera later, so until then the configured distance is applied unchanged.
 */
#include "world/weather/shadow_distance.h"

#include "aircraft/kv_aircraft.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kCockpitDistance = 2;
constexpr float kRetryTime = 0.25f;

template <class T>
Routine AwaitComponent(Ref<T>* found) {
  while (true) {
    co_await EndOfFrame();
    *found = Scene::Find<T>();
    if (*found) break;
    co_await Seconds(kRetryTime);
  }
}

}  // namespace

Routine ShadowDistance::FindAircraftAndCockpit() {
  hasAircraft = false;
  co_await AwaitComponent(&aircraft);
  // A mission or a room may have put other aircraft into the scene before the player's.
  if (GameManager::instance && GameManager::instance->aircraft) aircraft = GameManager::instance->aircraft;
  hasAircraft = true;
  co_await AwaitComponent(&cameraManager);
  for (KVCamera* camera : cameraManager->cameras) {
    if (camera && camera->GetSettings().cameraName == "Cockpit") cockpitCamera = camera;
  }
  // Remains false when no camera has that name, and the distance then follows the aircraft in each
  // view.
  hasCockpitCamera = cockpitCamera != nullptr;
}

void ShadowDistance::OnUpdate() {
  if (hasAircraft && aircraft) {
    const bool inCockpit = hasCockpitCamera && cockpitCamera && cockpitCamera->IsEnabled();
    shadowDistance = inCockpit ? kCockpitDistance : 2 * Distance(Owner()->Position(), aircraft->Owner()->Position());
  }
  Graphics::SetShadowDistance(shadowDistance);
}

}  // namespace kv
