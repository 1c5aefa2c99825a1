/*
 * Completes a step once the aircraft is near enough, and shows gates along the way. A gate follows
 * the mission's index and switches between two objects, one for the next target and one for those
 * soon after it.
 */
#include "missions/steps/waypoint_module.h"

#include "missions/mission.h"

namespace kv {

void WaypointModule::Initialize() {
  Module::Initialize();
  LogInfo("Go to the waypoint...");
  Mission::Instance->ToggleShowWaypointTarget(true);
}

void WaypointModule::Stop() {
  Module::Stop();
  Mission::Instance->ToggleShowWaypointTarget(false);
}

void WaypointModule::OnUpdate() {
  if (initialized && DistanceToAircraft() < activationDistance) Complete();
}

void WaypointGate::OnCreate() {
  waypoint->OnModuleComplete.Subscribe(this, [this] {
    if (Mission::Instance->checkpointInitialized) chime->Play();
  });
}

void WaypointGate::OnUpdate() {
  constexpr int kTasksInView = 4;
  const Mission& mission = *Mission::Instance;
  // Does the work below only when the index has changed, and stores the new one at once.
  if (std::exchange(shownForStep_, mission.index) == mission.index) return;
  int tasksBefore = 0;
  // With the mission at step 2 and this waypoint at 7, steps 2 to 6 are looked at; four waypoint
  // or input steps among them keep the gate hidden.
  for (int step = std::max(mission.index, 0); step < waypoint->myIndex; ++step) {
    const std::string& kind = mission.modules[step]->moduleName;
    if (kind == "Waypoint" || kind == "Input") ++tasksBefore;
  }
  const bool inView = mission.index <= waypoint->myIndex && tasksBefore < kTasksInView;
  const bool isNext = mission.NextTarget() == waypoint.Get();
  next->SetActive(inView && isNext);
  later->SetActive(inView && !isNext);
}

}  // namespace kv
