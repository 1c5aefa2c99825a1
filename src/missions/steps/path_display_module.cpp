/*
 * Sends a particle emitter ahead of the aircraft along the waypoints that are still to come, again
 * and again. The module collects the mission's waypoints on awake, counts their completions and
 * runs a routine that restarts the guide at each interval. The guide is a single shared component
 * behind static calls: InitPath must create it and hand it the path before Show has any effect,
 * and its own OnUpdate then moves it leg by leg.
 */
#include "missions/steps/path_display_module.h"

#include "engine/effects/particle_system.h"
#include "engine/scene/template.h"
#include "framework/kv_particle_system_extension.h"
#include "missions/mission.h"
#include "missions/steps/waypoint_module.h"
#include "session/game_manager.h"

namespace kv {

void PathDisplayModule::OnLoaded(Loader& loader) {
  if (interval <= 0) loader.Fail("the interval must be above 0");
}

void PathDisplayModule::ModuleAwake() {
  std::vector<Ref<Object>> path;
  for (WaypointModule* waypoint : Mission::Instance->Owner()->GetAllInChildren<WaypointModule>()) {
    waypoint->OnModuleComplete.Subscribe(this, &PathDisplayModule::Advance);
    path.emplace_back(waypoint->Owner());
  }
  PathDisplayer::InitPath(std::move(path));
}

void PathDisplayModule::Initialize() {
  Module::Initialize();
  StartRoutine(Display());
  CompleteAndKeepRunning();
}

void PathDisplayModule::Stop() { PathDisplayer::Stop(); }

void PathDisplayModule::Advance() {
  // The count serves as an index into the path, so it relies on the waypoints completing in the
  // order in which they were collected.
  ++currentWaypoint;
  // The old loop must end first, or two would restart the guide in turn. The new one shows it at
  // once.
  StopAllRoutines();
  StartRoutine(Display());
}

Routine PathDisplayModule::Display() {
  // Starting at a full interval makes the first pass show the guide without a wait. The remainder
  // is kept: at 2.5 s, an elapsed time of 2.52 leaves 0.02 for the next round.
  for (float elapsed = interval; initialized; elapsed += Time::Delta()) {
    if (elapsed >= interval) {
      elapsed -= interval;
      PathDisplayer::Show(GameManager::AircraftTransform, currentWaypoint, speed);
    }
    co_await NextFrame();
  }
}

void PathDisplayer::OnCreate() {
  instance = this;
  particleSystem = Owner()->GetInChildren<ParticleSystem>();
  particleSystem->Stop();
}

void PathDisplayer::InitPath(std::vector<Ref<Object>> waypoints) {
  // Below the city, so that what it has laid down stays in place when the world shifts.
  if (!instance) Instantiate("PathDisplayer", GameManager::TerrainTransform);
  // Halts a guide that may still be running along the path replaced below.
  Stop();
  instance->path = std::move(waypoints);
}

void PathDisplayer::Show(Object* startTransform, int startWaypoint, float metresPerSecond) {
  if (!instance || startWaypoint < 0 || startWaypoint >= std::ssize(instance->path)) return;
  PathDisplayer& guide = *instance;
  guide.elapsedDistance = 0;
  guide.speed = metresPerSecond;
  guide.currentWaypoint = startWaypoint;
  guide.StartLeg(startTransform);
  // Has to follow StartLeg, which sets wp2 and fills rot1 with the aircraft's own attitude.
  guide.rot1 = LookRotation(guide.wp2->Position(), startTransform->Position());
  guide.active = true;
  // It jumps back unseen, or it would draw the way back too.
  guide.particleSystem->Stop();
  guide.Owner()->SetPosition(startTransform->Position());
  KVParticleSystemExtension::SetEmissionEnabled(guide.particleSystem, true);
  guide.particleSystem->Play();
}

void PathDisplayer::Stop() {
  if (!instance) return;
  instance->active = false;
  KVParticleSystemExtension::SetEmissionEnabled(instance->particleSystem, false);
}

void PathDisplayer::StartLeg(Object* from) {
  wp1 = from;
  wp2 = path[currentWaypoint];
  rot1 = wp1->Rotation();
  rot2 = wp2->Rotation();
  currentDistance = Distance(wp1->Position(), wp2->Position());
}

void PathDisplayer::OnUpdate() {
  if (!active) return;
  elapsedDistance += Time::Delta() * speed;
  if (elapsedDistance >= currentDistance) {
    elapsedDistance -= currentDistance;
    // With four waypoints and a start at 0, the guide runs to 0, 1 and 2 and stops when the index
    // reaches 3. The overshoot kept above carries into the next leg: 1003 m on a leg of 1000 m
    // begins it at 3 m.
    if (++currentWaypoint >= std::ssize(path) - 1) return Stop();
    StartLeg(path[currentWaypoint - 1]);
  }
  const float t = InverseLerp(0, currentDistance, elapsedDistance);
  Owner()->SetPose(Lerp(wp1->Position(), wp2->Position(), t), Lerp(rot1, rot2, t));
}

}  // namespace kv
