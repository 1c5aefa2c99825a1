/*
 * Describes the aircraft's views and gives them to the camera manager: follow, cockpit, clear, the
 * aircraft's own fixed mounts, tower and cinematic. `AddCameras` needs the aircraft with its
 * centre of gravity, model and cockpit in place. `NextCamera` recognises "Clear" and "Cockpit" by
 * name to switch the display and the aircraft's own view, so those names must stay the same in
 * both methods.
 */
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/kv_aircraft_camera.h"
#include "aircraft/systems/kv_cockpit.h"
#include "hud/instruments/boeing_alt_speed.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kUsualFieldOfView = 50;  ///< degrees

/// What the outside views take the aircraft's size to be, m.
float ViewedSize(const KVAircraft& aircraft) {
  const Object* shadow = aircraft.Owner()->FindDescendant("airplane_shadow");
  const float height = shadow ? Distance(shadow->Position(), aircraft.centerOfGravity->myTransform->Position()) : 0;
  // With the centre 3 m from the shadow and a size of 30 by 40, this gives 3 + 20 + 2 = 25 m.
  // Without a shadow object it gives 22.
  return height + std::max(aircraft.airplaneSize.x, aircraft.airplaneSize.y) / 2 + 2;
}

/// Degrees that the follow view looks down, so that it starts above a tail that sits on the ground.
float FollowPitch(const KVAircraft& aircraft, float least) {
  // `DeltaAngle` takes the short way round, so a pitch of 350 counts as -10 and gives 10, or
  // `least` if that is greater.
  return std::max(std::abs(DeltaAngle(0, aircraft.Owner()->Angles().x + aircraft.airplane_model->Angles().x)), least);
}

KVCameraSettings PlainView(std::string name, LayerMask layers) {
  return {.cameraName = std::move(name),
          .fieldOfView = kUsualFieldOfView,
          .nearClipPlane = 1,
          .cullingMask = layers,
          .groundLayer = LayerMask::Of({"KV_GROUND"})};
}

KVCameraSettings TargetView(std::string name, LayerMask layers, Object* target, float size) {
  KVCameraSettings view = PlainView(std::move(name), layers);
  view.target = target;
  // `KVCamera::UpdateSettings` derives the orbit distance and its limits from this size.
  view.targetSize = size;
  return view;
}

KVCameraSettings PilotView(std::string name, LayerMask layers, Object* seat) {
  KVCameraSettings view = PlainView(std::move(name), layers);
  view.parent = seat;
  view.allowMouseLook = true;
  view.maxVerticalRotation = view.maxHorizontalRotation = 80;
  // With no target, the size has no part in any distance; it only scales the speed of looking
  // round.
  view.targetSize = 20;
  return view;
}

}  // namespace

void GameManager::AddCameras() {
  cameraManager = Owner()->Add<KVCameraManager>();
  cameraManager->inputManager = aircraft->inputManager;
  const float size = ViewedSize(*aircraft);
  Object* center = aircraft->centerOfGravity->myTransform;
  const std::vector<KVAircraftCamera*> mounts = aircraft->Owner()->GetAllInChildren<KVAircraftCamera>();

  KVCameraSettings follow = TargetView("Follow", airplaneCameraLayerMask, center, size);
  follow.followTarget = follow.allowMouseLook = follow.fixedHorizonRotation = true;
  follow.maxVerticalRotation = 70;
  // The orbit sets the camera back along this rotation, so a pitch also lifts it: 20 degrees at
  // 1.5 sizes puts it about half a size above the centre.
  follow.startRotation = Euler(FollowPitch(*aircraft, leastFollowPitch), 0, 0);
  cameraManager->AddCamera(follow);

  Object* seat = nullptr;
  for (const KVAircraftCamera* mount : mounts) {
    if (!mount->isCockpit) continue;
    // With several cockpit mounts each gets its view, and the last one carries the clear view.
    seat = mount->Owner();
    KVCameraSettings cockpit = PilotView("Cockpit", cockpitCameraLayerMask, seat);
    cockpit.startRotation = seat->LocalRotation();
    cockpit.fieldOfView = 60;
    // A near plane of 1, as in the other views, would cut away the parts of the cockpit close to
    // the eye.
    cockpit.nearClipPlane = 0.1f;
    cameraManager->AddCamera(cockpit);
  }
  // A seat looks down at its panel; this view looks along the nose, so that its display's horizon meets the real one.
  Object* levelSeat = seat ? Object::Create("Clear view", seat) : nullptr;
  // A world rotation, set after the parenting, cancels the seat's tilt; from then on the object
  // turns with the seat.
  if (levelSeat) levelSeat->SetRotation(aircraft->Owner()->Rotation());
  cameraManager->AddCamera(PilotView("Clear", clearCameraLayerMask, levelSeat));

  for (const KVAircraftCamera* mount : mounts) {
    if (mount->isCockpit) continue;
    KVCameraSettings fixed = PlainView(mount->cameraName, airplaneCameraLayerMask);
    fixed.parent = mount->Owner();
    fixed.fieldOfView = mount->cameraFOV;
    cameraManager->AddCamera(fixed);
  }

  KVCameraSettings tower = TargetView("Tower", airplaneCameraLayerMask, center, size);
  // For a size of 25 this is (125, 50, 375).
  tower.startPosition = Vec3(5, 2, 15) * size;
  // `KVCamera::UpdateSettings` raises the 0 to its smallest angle, 0.01 degrees.
  tower.fieldOfView = 0;
  tower.nearClipPlane = 2;
  cameraManager->AddCamera(tower);

  Object* pivot = aircraft->cockpit->Owner()->Find("pivot");
  KVCameraSettings cinematic = TargetView("Cinematic", airplaneCameraLayerMask, pivot ? pivot : center, size);
  cinematic.cameraType = KVCameraType::CINEMATIC;
  cinematic.followTarget = true;
  // The cast relies on the manager making a `KVCameraCinematic` for the `CINEMATIC` type. Shots
  // other than `ROTATE_LEFT_RIGHT` aim at this centre.
  static_cast<KVCameraCinematic*>(cameraManager->AddCamera(cinematic))->alternateTarget = center;
}

void GameManager::NextCamera() {
  if (!cameraManager) return LogError("cameraManager == null");
  // A cutscene has the camera.
  if (cameraManager->GetCameraActive() < 0) return;
  const KVCamera* view = cameraManager->SetCameraActive(KVCameraManager::kNext);
  if (!view) return LogError("kvCamera == null");
  // Both calls run on each switch, so leaving a view also undoes what entering it turned on.
  view->GetSettings().cameraName == "Clear" ? BOEINGAltSpeed::Show() : BOEINGAltSpeed::Hide();
  aircraft->ChangeCameraView(view->GetSettings().cameraName == "Cockpit");
}

void GameManager::ResetCameraView() {
  if (cameraManager) cameraManager->ResetCameraView();
}

}  // namespace kv
