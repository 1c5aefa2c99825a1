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
  constexpr int kGatesInView = 4;
  const Mission& mission = *Mission::Instance;
  if (std::exchange(shownForStep_, mission.index) == mission.index) return;
  int gatesBefore = 0;
  for (int step = std::max(mission.index, 0); step < waypoint->myIndex; ++step) {
    if (mission.modules[step]->moduleName == waypoint->moduleName) ++gatesBefore;
  }
  const bool isNext = mission.NextTarget() == waypoint.Get();
  next->SetActive(isNext);
  later->SetActive(!isNext && mission.index < waypoint->myIndex && gatesBefore < kGatesInView);
}

}  // namespace kv
