/*
 * Sets the aircraft's lights for day or night and gives each a switch in the lights' drawer. A
 * click goes to the instruments, and while the drawer isn't closed, OnUpdate copies their light
 * states back into the items, so changes made elsewhere show too.
 */
#include "hud/drawers/hud_light.h"

#include "aircraft/kv_instruments_manager.h"
#include "engine/core/text.h"
#include "engine/environment/sky.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "hud/hud_support.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

using LightTypes = KVAircraftLight::LightTypes;

constexpr int kBlinkFrames = 20;

bool StartsOn(LightTypes type, bool night) {
  using enum KVAircraftLight::LightTypes;
  // These four are on only at night. Of the others, recognition and brake lights start off and the
  // rest on, by day as well.
  if (type == Cockpit || type == Landing || type == Taxi || type == Cabin) return night;
  return type != Recognition && type != Brake;
}

}  // namespace

void HUDLight::Describe(Fields& fields) {
  HUDDrawerComponent::Describe(fields);
  KV_REQUIRED(imgBlink);
}

void HUDLight::SetStartingLights() {
  const Sky* sky = Scene::Find<Sky>();
  for (const LightTypes type : PlayerInstruments().GetLightTypes()) {
    // A scene without a sky counts as day.
    if (type != LightTypes::None) PlayerInstruments().SetLightState(type, StartsOn(type, sky && sky->IsNight()));
  }
}

void HUDLight::initLights() {
  // Comes before the items are made, since each takes its first state from the light. If the later
  // pass changes a light, OnUpdate corrects the item.
  SetStartingLights();
  // The session gives the sky its hour only after the HUD is wired.
  CallAfter(0, SetStartingLights);
  for (const LightTypes type : PlayerInstruments().GetLightTypes()) {
    lst.emplace_back(AddItem(static_cast<int>(type), ToUpper(EnumName(type)), PlayerInstruments().GetLightState(type)));
  }
  drawerAutomatic->createDrawer(lst);
  init();
}

void HUDLight::OnItemClick(HUDOnOffComponent& onOffComponent) {
  MenuAudioManager::playClickSound();
  PlayerInstruments().SetLightState(static_cast<LightTypes>(onOffComponent.index), onOffComponent.IsOn());
}

void HUDLight::OnUpdate() {
  moveDrawer();
  ctd = animating ? ctd + 1 : 0;
  // Shown in frames 0 to 19 of a move, hidden in 20 to 39, and so on. At rest the count is 0, so
  // the image stays visible.
  imgBlink->SetEnabled(ctd / kBlinkFrames % 2 == 0);
  // Returns only here, because the slide and the blink count must also be kept up in the frame
  // that closes the drawer.
  if (state == STATE_CLOSED) return;
  for (HUDOnOffComponent* item : lst)
    item->SetOn(PlayerInstruments().GetLightState(static_cast<LightTypes>(item->index)));
}

}  // namespace kv
