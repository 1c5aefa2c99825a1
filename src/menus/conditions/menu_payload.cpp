/*
 * Copies the payload and fuel sliders into GameManager::MenuConfigs and shows their values as
 * text. Payload also depends on the aircraft on show, so it is worked out again at each spawn;
 * fuel needs no aircraft.
 */
#include "menus/conditions/menu_payload.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "menus/showroom/menu_spawn_controller.h"
#include "session/game_manager.h"

namespace kv {

void MenuPayload::Describe(Fields& fields) {
  KV_REQUIRED(payloadText, payloadSlider);
  KV_OPERATIONS(ChangePayload);
}

void MenuPayload::OnEnable() {
  menuSpawnController = Scene::Find<MenuSpawnController>(Search::All);
  // Gives the showroom the way back to this component, through which it sets the aircraft.
  menuSpawnController->menuPayload = this;
  payloadSlider->SetValueWithoutNotify(GameManager::MenuConfigs.Payload);
}

void MenuPayload::OnStart() {
  menuSpawnController->aircraftSpawned.Subscribe(this, [this](KVAircraft* /*spawned*/) { ChangePayload(); });
  ChangePayload();
}

void MenuPayload::ChangePayload() {
  payload = payloadSlider->Value();
  GameManager::MenuConfigs.Payload = payload;
  // Without an aircraft there are no weight limits to show, but the choice has already been stored
  // above.
  if (!aircraft || !aircraft->instrumentsManager) return;
  const Vec2 kilograms = aircraft->instrumentsManager->GetMinMaxWeightKG_UI();
  // With limits of 40000 and 80000 kg, a payload of 0.5 gives 60000 kg, shown as 60.00 TON.
  payloadText->Format("Payload\n{:.2f} TON", Lerp(kilograms.x, kilograms.y, payload) / 1000);
  menuSpawnController->SetCargo(payload);
}

void MenuPayloadFuel::Describe(Fields& fields) {
  KV_REQUIRED(fuelText, fuelSlider);
  KV_OPERATIONS(ChangeFuel);
}

void MenuPayloadFuel::OnStart() {
  fuelSlider->SetValueWithoutNotify(GameManager::MenuConfigs.Fuel * fuelSlider->maxValue);
  ChangeFuel();
}

void MenuPayloadFuel::ChangeFuel() {
  fuel = fuelSlider->Value();
  fuelText->Format("Fuel\n{}%", std::abs(fuel));
  // Stored as a fraction of the slider's range, so 50 on a slider up to 100 becomes 0.5; OnStart
  // multiplies it back.
  GameManager::MenuConfigs.Fuel = fuel / fuelSlider->maxValue;
}

}  // namespace kv
