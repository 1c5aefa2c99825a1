/*
 * Keeps the showroom aircraft and the earth or airport view in step with the free-flight tabs,
 * matches a slider's handle to its value, and animates the tutorial arrow. The three components
 * share no state. A tab change moves the aircraft and sets the location view; opening the screen
 * replays the events of the tab that is on, and closing it puts the aircraft back in the flying
 * position.
 */
#include "menus/menu_widgets.h"

#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "menus/location/menu_free_flight_location.h"
#include "menus/menu_audio_manager.h"
#include "menus/showroom/menu_spawn_controller.h"

namespace kv {

void FreeFlightChangeCameraScreen::Describe(Fields& fields) {
  KV_REQUIRED(menuFreeFlightLocation, toggles);
  KV_OPERATIONS(changeScreenToVantor, changeScreenToWeather, changeScreenToPayload);
}

// Found on first use and then kept. The result is dereferenced unchecked, so the scene must hold a
// MenuSpawnController.
MenuSpawnController& FreeFlightChangeCameraScreen::Showroom() {
  if (!menuSpawnController) menuSpawnController = Scene::Find<MenuSpawnController>();
  return *menuSpawnController;
}

void FreeFlightChangeCameraScreen::OnEnable() {
  for (const Toggle* tab : toggles) {
    if (!tab->IsOn()) continue;
    // Opening the screen changes no toggle, so the events are raised by hand to bring the showroom
    // to this tab.
    tab->onValueChanged.Raise(true);
    tab->onSelected.Raise();
  }
}

void FreeFlightChangeCameraScreen::OnDisable() {
  // With the screen still switched on, it is the whole scene that ends.
  if (Owner()->Parent()->IsActiveSelf()) return;
  menuFreeFlightLocation->activateEarthOrAirport(false, false);
  Showroom().SetAircraftPositionFlying();
}

void FreeFlightChangeCameraScreen::changeScreenToVantor() {
  MenuAudioManager::playClickSound();
  Showroom().SetAircraftPositionFlying();
  menuFreeFlightLocation->openEarth();
}

void FreeFlightChangeCameraScreen::changeScreenToWeather() {
  MenuAudioManager::playClickSound();
  Showroom().SetAircraftPositionWeather();
  menuFreeFlightLocation->activateEarthOrAirport(false, false);
}

void FreeFlightChangeCameraScreen::changeScreenToPayload() {
  MenuAudioManager::playClickSound();
  Showroom().SetAircraftPositionPayload();
  menuFreeFlightLocation->activateEarthOrAirport(false, false);
}

void MenuSliderHandleSwap::Describe(Fields& fields) {
  KV_REQUIRED(handles);
  KV_OPERATIONS(ChangeHandle);
}

void MenuSliderHandleSwap::OnStart() {
  slider = Get<Slider>();
  ChangeHandle();
}

void MenuSliderHandleSwap::ChangeHandle() const {
  // A value set before the start is shown by the start.
  if (!slider) return;
  // The value is cut to a whole index, so 2.7 picks handles[2]; at() throws once the value reaches
  // the number of pictures.
  slider->handleRect->Owner()->GetAllInChildren<Image>().back()->sprite =
      handles.at(static_cast<size_t>(slider->Value()));
}

void MenuStartTutorial::Describe(Fields& fields) {
  KV_REQUIRED(arrow, arrowImage);
  KV_FIELDS(deslocArrow);
}

void MenuStartTutorial::OnStart() {
  firstPositionArrow = arrow->anchoredPosition;
  executar = true;
}

void MenuStartTutorial::OnUpdate() {
  constexpr float kUnitsPerSecond = 30;
  constexpr float kFadeInShare = 0.1f;
  if (!executar) return;
  arrow->anchoredPosition = firstPositionArrow + Vec2(0, offsetY);
  offsetY += kUnitsPerSecond * Time::Delta();
  // With 55 units of travel the fade covers the first 5.5, so at 2.75 the arrow is half opaque. A
  // sweep takes about 1.8 seconds.
  arrowImage->color.a = Clamp01(offsetY / (deslocArrow * kFadeInShare));
  if (offsetY >= deslocArrow) offsetY = 0;
}

}  // namespace kv
