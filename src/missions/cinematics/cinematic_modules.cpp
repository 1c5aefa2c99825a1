/*
 * Runs camera shots in a mission, either orbiting the player's aircraft or flying along a track.
 * TakeScreen makes one camera lead, OnUpdate moves the shot on, and Stop gives the view back. A
 * foreground shot completes its module at the end; a background one completes it at the start,
 * keeps running beside the mission and is stopped at the end. TrackCinematicModule keeps its paths
 * free of the world offset and adds the offset at each use.
 */
#include "missions/cinematics/cinematic_modules.h"

#include "engine/core/random.h"
#include "missions/cinematics/cutscene_manager.h"
#include "missions/mission.h"
#include "missions/vehicles/catmul.h"
#include "session/game_manager.h"
#include "world/weather/kv_effect_cloud_on_camera.h"

namespace kv {
namespace {

constexpr float kCannedOrbitSpeed = 14;  ///< degrees a second
constexpr float kTrackSpacing = 100;     ///< m
constexpr float kLookSpacing = 250;      ///< m
constexpr int kResolution = 10;
// A point counts as reached from about 3.2 m away.
constexpr float kArrivalSquared = 10;  ///< m²

}  // namespace

void ShotModule::Describe(Fields& fields) { KV_FIELDS(playInBackground, speed); }

void ShotModule::TakeScreen(CutsceneCamera CutsceneManager::*camera) {
  Module::Initialize();
  // An earlier background shot must stop before the rig is set up, since ShotModule::Stop turns
  // the rig off and the clouds back on.
  Mission::Instance->StopBackgroundCinematic();
  cutsceneManager = CutsceneManager::FindOrCreate();
  cutsceneManager->ResetCameraPriority();
  cutsceneManager->EnableCameraRig();
  VirtualCamera& shown = *((*cutsceneManager).*camera).cameraBase;
  shown.SetEnabled(true);
  shown.priority = 1;
  KVEffectCloudOnCamera::SetVisibility(false);
  counter = 0;
}

void ShotModule::ReleaseMissionIfInBackground() {
  if (!playInBackground) return;
  Mission::Instance->AddBackgroundCinematic(this);
  CompleteAndKeepRunning();
}

// A background shot has already completed its module, so it is only stopped.
void ShotModule::Finish() { playInBackground ? Stop() : Complete(); }

void ShotModule::Stop() {
  Module::Stop();
  // Without a manager the screen was never taken, so there is nothing to give back.
  if (!cutsceneManager) return;
  cutsceneManager->DisableCameraRig();
  cutsceneManager->FollowPlayer(false);
  KVEffectCloudOnCamera::SetVisibility(true);
  Mission::Instance->ClearBackgroundCinematic();
}

void AirplaneCinematicModule::Describe(Fields& fields) {
  ShotModule::Describe(fields);
  KV_FIELDS(shotStyle, initialHeading, arc, direction, tilt, distance, height, shots, time);
}

void AirplaneCinematicModule::OnLoaded(Loader& loader) {
  if (shotStyle == AirplaneShots::Custom) loader.Expect(speed > 0, "a speed above 0", speed);
}

void AirplaneCinematicModule::Initialize() {
  TakeScreen(&CutsceneManager::cameraOrbit);
  cutsceneManager->FollowPlayer(true);
  // StartShot counts up first, so the first shot is number 0.
  shotCounter = -1;
  orbitDirection = 1;
  StartShot();
  ReleaseMissionIfInBackground();
}

void AirplaneCinematicModule::OnUpdate() {
  if (!initialized) return;
  if (shotStyle == AirplaneShots::Static) {
    counter += Time::Delta();
    // In the background a static shot has no end of its own and lasts until it is stopped.
    if (!playInBackground && counter > time) Finish();
    return;
  }
  if (orbitArc <= 0) StartShot();
  const bool custom = shotStyle == AirplaneShots::Custom;
  const float turn = Time::Delta() * (custom ? speed : kCannedOrbitSpeed);
  cutsceneManager->cameraOrbit.orbitalTransposer->headingOffset += orbitDirection * turn;
  orbitArc -= turn;
  // StartShot has already counted the shot after the last one: with shots at 3, the counter
  // reaches 3 once the third arc is used up. A custom speed of 0 would never use up its arc, so
  // that shot ends at once.
  if (shotCounter >= (custom ? 1 : shots) || (custom && speed <= 0)) Finish();
}

void AirplaneCinematicModule::StartShot() {
  OrbitalBody& orbit = *cutsceneManager->cameraOrbit.orbitalTransposer;
  ++shotCounter;
  float orbitInitialHeading = initialHeading;
  float orbitTilt = tilt;
  if (shotStyle == AirplaneShots::RandomShots) {
    orbitDirection = -orbitDirection;
    orbitInitialHeading = Random::Range(0, 360);
    orbitTilt = Random::Range(-30, 30);
    // At 14 degrees a second these arcs last about 6.4 to 8.6 s.
    orbitArc = Random::Range(90, 120);
    orbit.followOffset = {0, 7, Random::Range(-30, -14)};
  } else {
    orbitDirection = direction == Direction::Clockwise ? 1 : -1;
    orbitArc = arc;
    orbit.followOffset = {0, height, -distance};
  }
  cutsceneManager->target->SetAngles({0, orbitInitialHeading + GameManager::AircraftTransform->Angles().y, orbitTilt});
  // Starts at -180 and rises when clockwise, or at 180 and falls otherwise.
  orbit.headingOffset = -180 * orbitDirection;
}

void TrackCinematicModule::Describe(Fields& fields) {
  ShotModule::Describe(fields);
  KV_FIELDS(cameraAim, trackPathParent, lookPathParent, otherTransform, additionalTime);
}

void TrackCinematicModule::OnLoaded(Loader& loader) {
  Catmul::CheckPath(trackPathParent, kTrackSpacing, kResolution, loader);
  if (cameraAim == CameraAim::LookPath) Catmul::CheckPath(lookPathParent, kLookSpacing, kResolution, loader);
  loader.Expect(speed > 0, "a speed above 0", speed);
}

void TrackCinematicModule::ModuleAwake() {
  trackPath = Catmul::GetPathPoints(trackPathParent, kTrackSpacing, kResolution, false);
  lookPath = Catmul::GetPathPoints(lookPathParent, kLookSpacing, kResolution, false);
}

void TrackCinematicModule::Initialize() {
  // Leaving before TakeScreen keeps the cameras as they were and lets the mission go on.
  if (trackPath.empty() || !(speed > 0)) {
    LogError("The cinematic \"{}\" has no track to fly", Owner()->Name());
    return CompleteAndKeepRunning();
  }
  const bool free = cameraAim == CameraAim::PathDirection;
  TakeScreen(free ? &CutsceneManager::cameraFree : &CutsceneManager::cameraDrone);
  cameraTransform = VirtualCamera::Leading()->Owner();
  trackIndex = 0;
  lookIndex = 0;
  shotFinished = false;
  const Vec3 offset = GameManager::WorldOffset();
  cameraTransform->SetPosition(trackPath[0] + offset);
  if (!lookPath.empty()) cutsceneManager->target->SetPosition(lookPath[0] + offset);
  if (free) cameraTransform->LookAt(trackPath[1] + offset);
  if (!otherTransform) otherTransform = GameManager::AircraftTransform;
  GameManager::OnWorldOffsetChanged.Subscribe(this, &TrackCinematicModule::OnWorldOffsetChanged);
  ReleaseMissionIfInBackground();
}

void TrackCinematicModule::Stop() {
  GameManager::OnWorldOffsetChanged.Unsubscribe(this);
  ShotModule::Stop();
}

void TrackCinematicModule::OnUpdate() {
  if (!initialized) return;
  if (shotFinished) {
    counter += Time::Delta();
    // Only a foreground shot holds its last view for additionalTime.
    if (playInBackground || counter >= additionalTime) Finish();
    return;
  }
  Aim();
  shotFinished = Travel(*cameraTransform, trackPath, trackIndex);
}

void TrackCinematicModule::Aim() {
  Object& target = *cutsceneManager->target;
  switch (cameraAim) {
    case CameraAim::Player: return target.SetPosition(GameManager::AircraftTransform->Position());
    case CameraAim::Other: return target.SetPosition(otherTransform->Position());
    case CameraAim::LookPath:
      if (!lookPath.empty()) Travel(target, lookPath, lookIndex);
      return;
    case CameraAim::PathDirection: {
      const Vec3 ahead = trackPath[trackIndex] + GameManager::WorldOffset() - cameraTransform->Position();
      // So close to the point there is no usable direction to turn to.
      if (LengthSquared(ahead) < 1e-4f) return;
      cameraTransform->SetRotation(Slerp(cameraTransform->Rotation(), LookRotation(ahead), Time::Delta() * 0.5f));
    }
  }
}

// Passes at most one point per call and returns true only at the last one, where index stays, so
// that further calls remain in range. At 50 m/s and 0.02 s, a call moves the object 1 m.
bool TrackCinematicModule::Travel(Object& object, const std::vector<Vec3>& path, size_t& index) const {
  const Vec3 goal = path[index] + GameManager::WorldOffset();
  object.SetPosition(MoveTowards(object.Position(), goal, speed * Time::Delta()));
  if (LengthSquared(goal - object.Position()) >= kArrivalSquared) return false;
  if (index + 1 == path.size()) return true;
  ++index;
  return false;
}

// The points move with the offset at once, so the camera and its target are shifted by the same
// change; otherwise they would have to cross the jump at the shot's speed. When the offset goes
// from 0 to -5000 m, both move by -5000 m.
void TrackCinematicModule::OnWorldOffsetChanged(const Vec3& offset) {
  for (Object* object : {cameraTransform.Get(), cutsceneManager->target.Get()}) {
    object->SetPosition(object->Position() + offset - GameManager::PrevWorldOffset());
  }
}

}  // namespace kv
