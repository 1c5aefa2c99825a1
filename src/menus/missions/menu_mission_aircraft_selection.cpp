/*
 * Fills a mission's aircraft slots and passes the chosen one on to the free-flight pickers. The
 * family of each aircraft is indexed at creation, and SetupButtons relies on that index. The names
 * given to the slot objects carry the choice: setSelectionMask reads them back to find the
 * matching picker buttons.
 */
#include "menus/missions/menu_mission_aircraft_selection.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/widgets.h"
#include "menus/aircraft/airplanes_type_manager.h"
#include "menus/aircraft/menu_free_flight_selection.h"

namespace kv {

void MenuMissionAircraftSelection::Describe(Fields& fields) {
  KV_REQUIRED(buttons, buttonsAircrafts, buttonSelection, freeFlightSelection);
  KV_OPERATIONS(setSelectionMask);
}

void MenuMissionAircraftSelection::OnCreate() {
  Instance = this;
  SetupDictionary();
}

void MenuMissionAircraftSelection::SetupDictionary() {
  for (const auto& [family, members] : Scene::Find<AirplanesTypeManager>(Search::All)->Families()) {
    for (const std::string& id : members) airplaneInfo[id] = family;
  }
}

void MenuMissionAircraftSelection::SetupButtons(const std::vector<std::string>& names) {
  for (size_t slot = 0; slot < buttons.size(); ++slot) {
    // Three names and five slots show slots 0 to 2 and hide 3 and 4; names beyond the last slot
    // are dropped.
    buttons[slot]->SetActive(slot < names.size());
    if (slot >= names.size()) continue;
    // The template is only read for its picture's name, not instantiated. Without one the slot
    // gets an empty sprite.
    const Asset<Template> picker = Resources::Load<Template>("MenuButtons/Aircraft/" + names[slot]);
    buttons[slot]->Get<Image>()->sprite =
        picker ? Sprite::Find(picker->FieldsOf("Image")["sprite"].AsText()) : Sprite();
    buttons[slot]->SetName(airplaneInfo[names[slot]]);
    buttonsAircrafts[slot]->SetName(names[slot]);
  }
  if (names.empty()) return;
  buttons.front()->Get<Button>()->onClick.Raise();
  setSelectionMask(0);
}

void MenuMissionAircraftSelection::setSelectionMask(int index) const {
  buttonSelection->Owner()->SetParent(buttons.at(index), false);
  buttonSelection->anchoredPosition = Vec2(0);
  MenuFreeFlightSelection& pickers = *freeFlightSelection;
  Object* family = MenuFreeFlightSelection::ButtonNamed(pickers.familyButtons, buttons[index]->Name());
  if (!family) return;
  // The family is set before the aircraft button is looked up. If either name has no button the
  // choice stops there, with the frame already moved.
  pickers.setFamily(family);
  Object* aircraft = MenuFreeFlightSelection::ButtonNamed(pickers.aircraftButtons, buttonsAircrafts[index]->Name());
  if (aircraft) pickers.SetAircraft(aircraft);
}

}  // namespace kv
