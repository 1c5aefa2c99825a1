/*
 * Drives the choice from family down to aircraft and livery. setFamily fills the aircraft list and
 * picks from it through SetAircraft, which hands the model to the spawn controller. Liveries come
 * from the configuration of the spawned aircraft, so they are listed only once the chosen model is
 * on show; aircraftSpawned then continues through dealWithLiveries to SetLivery. Button names
 * carry the catalogue names along this path, and the preferences supply the choice to restore at
 * each step.
 */
#include "menus/aircraft/menu_free_flight_selection.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "menus/aircraft/airplanes_type_manager.h"
#include "menus/aircraft/menu_panel_aircraft.h"
#include "menus/aircraft/selection_button_trace_back.h"
#include "menus/launch/menu_fly_button.h"
#include "menus/showroom/menu_spawn_controller.h"

namespace kv {
namespace {

std::string ButtonTemplate(std::string_view kind, std::string_view name) {
  return fmt::format("MenuButtons/{}/{}", kind, name);
}

constexpr int kSetUpMarker = 6969;
constexpr std::string_view kFirstAircraft = "air_grob";

bool OnMissionScreen() {
  return MenuFlyButton::Instance &&
         MenuFlyButton::Instance->flyButtonContext == MenuFlyButton::FlyButtonContext::MissionScreen;
}

const Sprite& PictureOf(const Object* button) { return button->Get<Image>()->sprite; }

// Emptying the vector matters as much as destroying the objects: ButtonNamed and the fallbacks to
// front() must not come upon a button that is gone.
void DestroyButtons(std::vector<Ref<Object>>& buttons) {
  for (Object* button : buttons) {
    button->SetActive(false);
    Destroy(button);
  }
  buttons.clear();
}

// Only the order on screen changes; the vector keeps its own. With A, B, C and C chosen, the list
// shows C, A, B. Numbering all of them first undoes the move of the previous choice.
void PutChosenFirst(const std::vector<Ref<Object>>& buttons, Object* chosen) {
  for (int index = 0; Object * button : buttons) button->SetSiblingIndex(index++);
  chosen->SetSiblingIndex(0);
}

}  // namespace

void MenuFreeFlightSelection::Describe(Fields& fields) {
  KV_REQUIRED(menuPanelAircraft, familiesScrollContent, airplanesScrollContent, liveriesScrollContent);
  KV_FIELDS(spawnController);
}

Object* MenuFreeFlightSelection::ButtonNamed(const std::vector<Ref<Object>>& buttons, std::string_view name) {
  const auto found = std::ranges::find_if(buttons, [name](const Object* button) { return button->Name() == name; });
  return found == buttons.end() ? nullptr : found->Get();
}

void MenuFreeFlightSelection::OnStart() {
  // The defaults are written only while the marker is absent, so later starts keep what the player
  // chose.
  if (Preferences::GetInt("IS_MENU_VIRGIN") != kSetUpMarker) {
    Preferences::SetString(playerPrefLastAircraftSelected, kFirstAircraft);
    Preferences::SetString(playerPrefLastAircraftOfFamily + "trainer", kFirstAircraft);
    Preferences::SetInt("IS_MENU_VIRGIN", kSetUpMarker);
    Preferences::Save();
  }
  if (!spawnController) spawnController = Scene::Find<MenuSpawnController>();
  airplanesTypeManager = Scene::Find<AirplanesTypeManager>();
  selectAircraftOnMenu(Preferences::GetString(playerPrefLastAircraftSelected));
  spawnController->aircraftSpawned.Subscribe(this, &MenuFreeFlightSelection::aircraftSpawned);
  // Cleared only after the first selection, because SetupAircrafts uses the flag to restore the
  // last aircraft overall instead of the family's own.
  startingMenu = false;
}

void MenuFreeFlightSelection::selectAircraftOnMenu(const std::string& aircraftName) {
  // Must be stored before SetupFamily, which reads this preference to find the family to choose.
  Preferences::SetString(playerPrefLastAircraftSelected, aircraftName);
  if (Object* family = SetupFamily()) setFamily(family);
}

Object* MenuFreeFlightSelection::AddButton(std::string_view kind, const std::string& name, Object* list) {
  Object* button = Instantiate(Resources::Load<Template>(ButtonTemplate(kind, name)), list);
  if (!button) return nullptr;
  // The name is the button's identity: setFamily, SetAircraft and ButtonNamed all work from it, so
  // it has to equal the catalogue name.
  button->SetName(name);
  button->Get<SelectionButtonTraceBack>()->configure(this);
  return button;
}

Object* MenuFreeFlightSelection::SetupFamily() {
  DestroyButtons(familyButtons);
  const std::string lastAircraft = Preferences::GetString(playerPrefLastAircraftSelected);
  Object* chosen = nullptr;
  // The buttons' pictures decode side by side rather than one by one as each button is built.
  std::vector<std::string> templates;
  for (const auto& family : airplanesTypeManager->Families())
    templates.push_back(ButtonTemplate("Family", family.familyName));
  Resources::Store().Prefetch(Data(templates), nullptr, AssetStore::Reach::Built);
  for (const auto& [name, members] : airplanesTypeManager->Families()) {
    Object* button = AddButton("Family", name, familiesScrollContent);
    if (!button) {
      LogWarning("Button family {} not found!", name);
      continue;
    }
    familyButtons.emplace_back(button);
    // The first family that lists the aircraft wins if several do.
    if (!chosen && std::ranges::count(members, lastAircraft) > 0) chosen = button;
  }
  Resources::CollectGarbage();
  // Falls back to the first family when none holds the last aircraft; null means that no button
  // could be built.
  return chosen || familyButtons.empty() ? chosen : familyButtons.front().Get();
}

void MenuFreeFlightSelection::setFamily(Object* button) {
  Preferences::SetString(playerPrefLastFamilySelected, button->Name());
  // A tap on the family already chosen keeps its aircraft list and the current aircraft. The
  // mission screen rebuilds them even then.
  if (button->Name() != familyNameSelected || OnMissionScreen()) {
    familyNameSelected = button->Name();
    const auto& families = airplanesTypeManager->Families();
    // SetupAircrafts indexes the catalogue with this position, so it must be set first, and the
    // button must bear a catalogue name: an unknown one would give the position past the end.
    positionFamily = static_cast<int>(std::ranges::find(families, familyNameSelected, &FamilyAndAircrafts::familyName) -
                                      families.begin());
    if (Object* first = SetupAircrafts(button)) SetAircraft(first);
  }
  menuPanelAircraft->setFamilySelected(PictureOf(button), positionFamily);
}

Object* MenuFreeFlightSelection::SetupAircrafts(const Object* familyButton) {
  DestroyButtons(aircraftButtons);
  for (const std::string& id : airplanesTypeManager->Families()[positionFamily].lstAircrafts) {
    if (Object* button = AddButton("Aircraft", id, airplanesScrollContent)) aircraftButtons.emplace_back(button);
  }
  Resources::CollectGarbage();
  // At start and on the mission screen the last aircraft overall decides. Otherwise each family
  // has its own memory, for trainer under "MENU_FREE_FLIGHT_LAST_AIRCRAFT_OF_trainer".
  const std::string key = startingMenu || OnMissionScreen() ? playerPrefLastAircraftSelected
                                                            : playerPrefLastAircraftOfFamily + familyButton->Name();
  Object* preferred = ButtonNamed(aircraftButtons, Preferences::GetString(key));
  return preferred || aircraftButtons.empty() ? preferred : aircraftButtons.front().Get();
}

bool MenuFreeFlightSelection::IsChosenModelOnShow() const {
  // Compares models, not ids: with "x_f" chosen, a spawned "x" counts as on show, because the
  // freighter flies the same template.
  return aircraft && aircraft->Owner()->Name() == AirplanesTypeManager::ModelOf(aircraftNameSelected);
}

void MenuFreeFlightSelection::SetAircraft(Object* button) {
  const std::string previous = std::exchange(aircraftNameSelected, button->Name());
  // Stored at once, so that a launch during the load flies what was tapped.
  Preferences::SetString(playerPrefLastAircraftSelected, aircraftNameSelected);
  Preferences::SetString(playerPrefLastAircraftOfFamily + familyNameSelected, aircraftNameSelected);
  const std::string model = AirplanesTypeManager::ModelOf(aircraftNameSelected);
  // Going from "x" to "x_f" keeps the model, so nothing is loaded or locked; only the liveries are
  // listed anew below.
  if (model != AirplanesTypeManager::ModelOf(previous)) {
    // Locking puts the loading picture on both buttons, so it has to come before
    // setAircraftSelected, which gives the aircraft its own picture back. The livery waits for
    // SetLivery.
    menuPanelAircraft->lockButtons(true);
    spawnController->nextAircraftToLoad = model;
    // The old model's liveries go at once: a tap on one would store its index under the newly
    // chosen aircraft.
    DestroyButtons(lstLiveryButtons);
  }
  // The showroom won't report a model that it already shows.
  if (aircraftNameSelected != previous && IsChosenModelOnShow()) dealWithLiveries();
  PutChosenFirst(aircraftButtons, button);
  menuPanelAircraft->setAircraftSelected(PictureOf(button), aircraftButtons.size() == 1);
}

void MenuFreeFlightSelection::aircraftSpawned(KVAircraft* spawned) {
  aircraft = spawned;
  // After a failed load the player can still choose another; a model that was overtaken by a later choice is passed by.
  if (!spawned) menuPanelAircraft->lockButtons(false);
  // A failed load left aircraft null, for which the check is false, so no liveries are read from
  // it.
  if (IsChosenModelOnShow()) dealWithLiveries();
}

void MenuFreeFlightSelection::dealWithLiveries() {
  // The fixed seed makes the default repeatable: an aircraft without a stored livery gets the same
  // draw as long as its livery count stays the same. If the index matches no button, SetupLiveries
  // takes the first one.
  const int usual = Generator(0).Integer(0, static_cast<int>(aircraft->aircraftConfig.liveryList.size()));
  Object* button = SetupLiveries(Preferences::GetInt(playerPrefLastLiveryOfAircraft + aircraftNameSelected, usual));
  if (!button) {
    LogWarning("Nao achou ninguem para carregar/o menu desincronizou.");
    return;
  }
  SetLivery(button);
  menuPanelAircraft->lockButtons(false);
}

Object* MenuFreeFlightSelection::SetupLiveries(int lastLiverySelected) {
  DestroyButtons(lstLiveryButtons);
  const std::vector<KVAircraftLivery>& liveries = aircraft->aircraftConfig.liveryList;
  Object* wanted = nullptr;
  for (int index = 0; index < std::ssize(liveries); ++index) {
    // A freighter id lists only cargo liveries and other ids only the rest. The mq9 has its cargo
    // flags ignored, so all its liveries appear under its plain id.
    const bool cargo = liveries[index].cargo && aircraftNameSelected != "mq9";
    if (cargo != AirplanesTypeManager::IsFreighter(aircraftNameSelected)) continue;
    const std::vector<std::string> parts = Split(liveries[index].texture, '_');
    // The third part of the texture name picks the button's template: "a_b_c" gives "c". A name
    // with fewer or more parts gets the "UNKNOWN" button.
    Object* button = AddButton("Livery", parts.size() == 3 ? parts[2] : "UNKNOWN", liveriesScrollContent);
    if (!button) continue;
    // Keeps the index in the full livery list, which differs from the button's position once
    // others are skipped. If only entries 1 and 2 are cargo, a freighter's two buttons carry 1 and
    // 2, not 0 and 1.
    button->Get<SelectionButtonTraceBack>()->numberAux = index;
    if (auto* label = button->Get<ButtonLivery>()) {
      label->Id = index;
      label->LiveryName = liveries[index].livery;
    }
    lstLiveryButtons.emplace_back(button);
    if (index == lastLiverySelected) wanted = button;
  }
  Resources::CollectGarbage();
  return wanted || lstLiveryButtons.empty() ? wanted : lstLiveryButtons.front().Get();
}

void MenuFreeFlightSelection::SetLivery(Object* button) {
  liveryNameSelected = button->Name();
  const int index = button->Get<SelectionButtonTraceBack>()->numberAux;
  spawnController->nextLiveryToLoad = index;
  // Keyed by the full id, so a freighter and its passenger version each remember their own livery
  // although they share a model.
  Preferences::SetInt(playerPrefLastLiveryOfAircraft + aircraftNameSelected, index);
  PutChosenFirst(lstLiveryButtons, button);
  menuPanelAircraft->setLiverySelected(PictureOf(button), lstLiveryButtons.size() == 1);
}

}  // namespace kv
