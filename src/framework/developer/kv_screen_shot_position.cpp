/*
 * Holds the aircraft still and moves it and the camera into recorded poses while screenshotTime is
 * on. Each request calls Prepare first, because the other methods rely on the references and the
 * starting position that it fills in. N passes the active position straight to Stage, while
 * chooseOneForMe goes through StageNext, which picks one and marks it active.
 */
#include "framework/developer/kv_screen_shot_position.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/core/random.h"
#include "engine/environment/sky.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "session/camera/kv_camera.h"
#include "session/game_manager.h"

namespace kv {
namespace {

std::string ToText(Vec3 value) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", value.x, value.y, value.z); }

}  // namespace

void KVScreenShotPosition::OnUpdate() {
  if (!screenshotTime) return;
  if (Input::KeyReleased(Key::P)) {
    Prepare();
    PrintPoses();
  }
  if (Input::KeyReleased(Key::N)) {
    Prepare();
    const auto active = std::ranges::find(lstPositions, true, &KVCameraPosition::isActive);
    // Without an active position nothing is staged, but Prepare has already frozen the aircraft.
    if (active != lstPositions.end()) Stage(*active);
  }
  if (std::exchange(chooseOneForMe, false)) {
    Prepare();
    StageNext();
  }
}

void KVScreenShotPosition::Prepare() {
  // Left enabled, these could move the camera away from the staged pose.
  for (KVCamera* camera : Scene::FindAll<KVCamera>(Search::All)) camera->SetEnabled(false);
  mainCameraTransform = Ref<SkyCamera>(Scene::Find<SkyCamera>())->Owner();
  mainCameraCamera = mainCameraTransform->Get<Camera>();
  aircraft = GameManager::instance->aircraft->aircraftTransform;
  // A kinematic body is not moved by forces, so the aircraft stays where it is put.
  GameManager::instance->aircraft->aircraftRigidBody->SetKinematic(true);
  // Kept from the first call on, so that offsets don't add up: staging an offset of 5 m twice
  // still gives 5 m above the start.
  if (!firstPosition) firstPosition = aircraft->Position();
}

void KVScreenShotPosition::PrintPoses() const {
  LogInfo("Aircraft Transform Pos: {}    Rot: {}", ToText(aircraft->Position()), ToText(aircraft->Angles()));
  LogInfo("Camera   Transform Pos: {} Rot: {}", ToText(mainCameraTransform->Position()),
          ToText(mainCameraTransform->Angles()));
}

void KVScreenShotPosition::StageNext() {
  const auto count = static_cast<int>(lstPositions.size());
  if (count == 0) return;
  for (KVCameraPosition& position : lstPositions) position.isActive = false;
  // The first pick is random, as the index starts at -1. Later ones go round in order: with three
  // positions, 2 is followed by 0.
  indiceRandom = indiceRandom < 0 ? Random::Integer(0, count) : (indiceRandom + 1) % count;
  Stage(lstPositions[indiceRandom]);
}

// Two objects rebuild the recorded pair of poses, and are then carried together to where the aircraft is now.
void KVScreenShotPosition::Stage(KVCameraPosition& position) const {
  // This must come before the pair is carried over, which reads the aircraft's new position. The
  // aircraft keeps its present rotation.
  aircraft->SetPosition(*firstPosition + kUp * position.yAircraftOffset);
  Object* recordedAircraft = Object::Create("Dummie1");
  Object* recordedCamera = Object::Create("Dummie2");
  recordedAircraft->SetPose(position.posAircraft, Euler(position.rotAircraft));
  recordedCamera->SetPose(position.posCamera, Euler(position.rotCamera));
  // Attached only once both have their recorded poses, the camera follows when its parent moves.
  // One recorded 10 m behind the aircraft thus ends 10 m behind it, whichever way it now faces.
  recordedCamera->SetParent(recordedAircraft);
  recordedAircraft->SetPose(aircraft->Position(), aircraft->Rotation());

  mainCameraTransform->SetPose(recordedCamera->Position(), recordedCamera->Rotation());
  mainCameraCamera->fieldOfView = position.fieldOfView;
  position.isActive = true;
  Destroy(recordedAircraft);
}

}  // namespace kv
