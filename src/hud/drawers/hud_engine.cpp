/*
 * Builds the engines' drawer with a switch for each engine, and keeps the switches and the fuel
 * gauge in line with the aircraft. A click goes out through OnItemClick to the instruments, and
 * OnUpdate reads the real engine states back each frame, so the aircraft has the last word.
 * initEngines must run once before OnUpdate does anything.
 */
#include "hud/drawers/hud_engine.h"

#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/kv_aircraft.h"
#include "engine/ui/widgets.h"
#include "hud/controls/hud_sliders.h"
#include "hud/hud_support.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

constexpr float kNarrowingPerEngine = 10;
constexpr float kFuelReadSeconds = 1;

}  // namespace

void HUDEngine::Describe(Fields& fields) {
  HUDDrawerComponent::Describe(fields);
  KV_REQUIRED(lstAfterDrawer, buttonDrop, textDrop, FuelSlider);
  KV_FIELDS(sizeAfterDrawer);
  KV_OPERATIONS(OnFuelPressed, OnFuelReleased);
}

void HUDEngine::initEngines(int engineQtde) {
  for (int index = 0; index < engineQtde; ++index) {
    items_.emplace_back(AddItem(index, fmt::format("ENGINE {}", index + 1), true));
  }
  drawerAutomatic->createDrawer(items_);
  // Each engine takes 10 off the extra room: with the default 100, four engines leave 60.
  sizeAfterDrawer -= kNarrowingPerEngine * static_cast<float>(engineQtde);
  drawerAutomatic->Widen(sizeAfterDrawer);
  if (!items_.empty()) {
    const RectTransform& last = *items_.back()->myRect;
    // Moves these controls past the right end of the last item. With no engines there is no last
    // item, and they stay put.
    for (RectTransform* rect : lstAfterDrawer) rect->anchoredPosition.x += last.anchoredPosition.x + last.Size().x;
  }
  // Comes after both width changes, because the closed position depends on the final width.
  init();
  if (!PlayerInstruments().CanEngineDropFuel()) {
    buttonDrop->interactable = false;
    textDrop->color = buttonDrop->disabledColor;
  }
  ReadFuel();
  initialized = true;
}

void HUDEngine::OnItemClick(HUDOnOffComponent& onOffComponent) {
  PlayerInstruments().SetEngineState(onOffComponent.index, onOffComponent.IsOn());
  LogInfo("{} {}", onOffComponent.index, EnumName(onOffComponent.state));
}

void HUDEngine::OnFuelPressed() {
  MenuAudioManager::playClickSound();
  PlayerInstruments().SetEngineFuelDrop(true);
}

void HUDEngine::OnFuelReleased() { PlayerInstruments().SetEngineFuelDrop(false); }

void HUDEngine::ReadFuel() {
  updateCount = 0;
  const KVFuelManager* tank = PlayerAircraft()->fuelManager;
  // An aircraft without a fuel manager shows a full gauge.
  const float fuel = tank ? tank->GetFuelNormalized() : 1;
  // Compares whole percents, so a fall from 0.509 to 0.504 leaves the slider untouched and its
  // listeners undisturbed.
  if (static_cast<int>(fuel * 100) != static_cast<int>(FuelSlider->Value() * 100)) FuelSlider->SetValue(fuel);
}

void HUDEngine::OnUpdate() {
  if (!initialized) return;
  if (state == STATE_OPENED) updateCount += Time::Delta();
  // While the drawer opens, the fuel is read every frame, so the gauge is current when it comes
  // into view. Once open, it is read about once a second.
  if (updateCount >= kFuelReadSeconds || state == STATE_OPENING) ReadFuel();
  // A key, a mission or an empty tank switch engines too.
  for (HUDOnOffComponent* item : items_) {
    const KVEngine::EngineStateEnum engine = PlayerInstruments().GetEngines()[item->index]->engineState;
    // A starting engine counts as on; otherwise the switch would drop back until the engine was
    // running.
    item->SetOn(engine == KVEngine::EngineStateEnum::STARTING || engine == KVEngine::EngineStateEnum::RUNNING);
  }
  moveDrawer();
  // The handle's picture makes one full turn over a slide and stands upright at rest.
  imgDrawerSelected->Transform()->SetAngle(animating ? percentMovement * 360 : 0);
}

void HUDFuelConsumption::Describe(Fields& fields) {
  KV_REQUIRED(percentFont, fuelSlide);
  KV_OPERATIONS(onSliderValueChange);
}

void HUDFuelConsumption::onSliderValueChange() const { percentFont->onValueChange(fuelSlide->Value()); }

}  // namespace kv
