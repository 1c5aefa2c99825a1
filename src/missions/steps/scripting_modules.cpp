/*
 * Steps that a mission's author uses for scripting: a delayed event, a developer's stop and an
 * object placed in the scene. The timer and the spawned aircraft go on working after the mission
 * has moved past their step, so neither may rely on being the current one.
 */
#include "missions/steps/scripting_modules.h"

#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/scene/template.h"
#include "missions/mission.h"
#include "session/game_manager.h"

namespace kv {

void TimerModule::Initialize() {
  Module::Initialize();
  Mission::Instance->OnModuleComplete(true, true);
  if (autoStart) StartTimer();
}

void TimerModule::StartTimer() {
  // Does nothing before the step has begun. Each later call starts a countdown of its own.
  if (initialized) StartRoutine(CountDown());
}

Routine TimerModule::CountDown() {
  co_await Seconds(time);
  // Raised directly, not through Complete, as the mission was already told in Initialize.
  OnModuleComplete.Raise();
  onTimer.Raise();
}

void JumpToIndexModule::Initialize() {
  Module::Initialize();
  // The index counts from 0 and the text from 1, so 4 is shown as 5.
  LogInfo("Pressione 'M' ou 'N' para pular para o passo {} da missao. \n Pressione 'N' para fazer todos os passos",
          targetIndex + 1);
}

void InstantiateObjectModule::OnLoaded(Loader& loader) {
  if (isAiAircraft && !Resources::Store().Contains(aircraftName)) loader.Fail("there is no aircraft " + aircraftName);
  if (!isAiAircraft && !prefab) loader.Fail("it needs a prefab or an aircraft");
}

void InstantiateObjectModule::Initialize() {
  Module::Initialize();
  InstantiateObject();
  Complete();
  // The object may already exist through a bound InstantiateObject call; the test on aircraft
  // keeps it from being started and listed twice.
  if (isAiAircraft && instantiated && !aircraft) StartAircraft();
}

void InstantiateObjectModule::InstantiateObject() {
  // Creates the object only once. A repeated call just puts it back at the step's pose and scale.
  if (!instantiated) instantiated = isAiAircraft ? Instantiate(aircraftName, Owner()) : Instantiate(prefab, Owner());
  if (!instantiated) return;
  instantiated->SetPose(Owner()->Position(), Owner()->Rotation());
  instantiated->SetLocalScale(Owner()->LocalScale());
}

void InstantiateObjectModule::StartAircraft() {
  aircraft = Owner()->GetInChildren<KVAircraft>();
  aircraft->aircraftConfig.LoadTexture(0, false, false, false);
  aircraft->StartCustom(false);
  aircraft->SetVolumes(GameManager::MaxAircraftVolume, GameManager::MaxAircraftVolume);
  GameManager::instance->allAircraftsOnScene.push_back(aircraft);
  aircraft->instrumentsManager->SetGearStateImmediate(false);
}

void InstantiateObjectModule::DestroyObject() {
  // Must come before Destroy, or the list would keep a pointer to an aircraft that is gone.
  std::erase(GameManager::instance->allAircraftsOnScene, aircraft.Get());
  Destroy(instantiated);
}

void InstantiateObjectModule::OnUpdate() {
  // Doesn't test initialized, so the aircraft keeps moving after the step has completed.
  if (aircraft) aircraft->UpdateCustom(Time::Delta(), GameManager::WorldOffset());
}

}  // namespace kv
