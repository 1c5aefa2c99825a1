/*
 * Holds the chosen city and airport, stores them in the preferences and switches between the globe
 * and the map. Setup places the markers, restores the stored city and then clicks it, so a
 * restored choice takes the same path as a tap. That path runs from the city to `earthSetCity`,
 * which picks an airport and clicks it, and from there to `earthSetAirport`. `lastCity` and
 * `lastAirport` stop repeated calls for a choice that is already in force.
 */
#include "menus/location/menu_free_flight_location.h"

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "menus/location/airport_map.h"
#include "menus/location/city_marker.h"
#include "menus/location/earth_canvas_managers.h"
#include "menus/location/ui_earth_canvas.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

// Each city remembers its own airport: for "newyork" the key is "FREEFLIGHT_AIRPORT_newyork".
std::string AirportKeyOf(const UIEarthCityComponent& city) { return std::string(kAirportKey) + "_" + city.myCityName; }

}  // namespace

void MenuFreeFlightLocation::Describe(Fields& fields) {
  KV_REQUIRED(cameraDrag, clickSpawn, painelEarth, painelAirport, frame);
  KV_FIELDS(frameCityAirportTextAirport, frameCitySpawnPointTextAirport);
  KV_OPERATIONS(openEarth, openRunwayConfig, enableLocation);
}

// `earthWorldManager` doubles as the mark that setup has run. The order matters: the markers must
// exist before `lstCities` is copied, the list before `SetupStart` searches it, and every back
// reference before the final click, which calls into this menu.
void MenuFreeFlightLocation::Initialize() {
  if (earthWorldManager) return;
  earthWorldManager = Scene::Find<EarthCanvasWorldManager>(Search::All);
  earthCanvas = painelEarth->Get<UIEarthCanvas>();
  earthWorldManager->PlaceCities(painelEarth->FindDescendant("Cities"));
  lstCities = earthWorldManager->cityComponents;
  SetupStart();
  for (UIEarthCityComponent* city : lstCities) {
    city->init();
    city->menuFreeFlightLocation = this;
  }
  if (citySelected) citySelected->onClick();
}

void MenuFreeFlightLocation::SetupStart() {
  citySelected = FindCity(Preferences::GetString(kCityKey));
  // Catches both a first start and a stored id that no longer matches a city. If this finds
  // nothing either, `citySelected` stays null and no city is clicked.
  if (!citySelected) citySelected = FindCity("newyork");
  clickSpawn->loadedSpawnIndex = Preferences::GetInt("FREEFLIGHT_SPAWN", -1);
}

UIEarthCityComponent* MenuFreeFlightLocation::FindCity(std::string_view id) const {
  for (UIEarthCityComponent* city : lstCities) {
    if (city->myCityName == id) return city;
  }
  return nullptr;
}

void MenuFreeFlightLocation::earthSetCity(UIEarthCityComponent* cityComponent) {
  if (cityComponent->myCityName == lastCity) return;
  lastCity = cityComponent->myCityName;
  // Must be set before the airport is clicked, because `earthSetAirport` stores the airport under
  // the key of `citySelected`.
  citySelected = cityComponent;
  Preferences::SetString(kCityKey, lastCity);

  const std::string wanted = Preferences::GetString(AirportKeyOf(*cityComponent));
  // The first airport is the default when none is stored or the stored one is not in the list; a
  // city without airports throws here.
  airportSelected = cityComponent->lstAirports.at(0);
  for (UIEarthAirportComponent* airport : cityComponent->lstAirports) {
    // Clears the choice left from an earlier visit. An airport that still counted as selected
    // would ignore the click below, and the change would never reach `earthSetAirport`.
    airport->setSelected(false);
    if (airport->Owner()->Name() == wanted) airportSelected = airport;
  }
  Preferences::SetString(kAirportKey, airportSelected->Owner()->Name());
  airportSelected->onClick();
}

// Written under two keys: the general one for the current choice, and the city's own for the next
// visit to that city.
void MenuFreeFlightLocation::earthSetAirport(bool cameFromSetCity, UIEarthAirportComponent* airportComponent) {
  if (airportComponent->Owner()->Name() == lastAirport) return;
  lastAirport = airportComponent->Owner()->Name();
  airportSelected = airportComponent;
  Preferences::SetString(kAirportKey, lastAirport);
  Preferences::SetString(AirportKeyOf(*citySelected), lastAirport);
  cameraDrag->SetupBounds(false);
  if (!cameFromSetCity) firstSetup = false;
  MenuAudioManager::playClickSound();
  updateFrameCityAirport();
}

void MenuFreeFlightLocation::updateFrameCityAirport() const {
  if (frameCityAirportTextAirport && airportSelected)
    frameCityAirportTextAirport->text = airportSelected->myAirportName;
  if (frameCitySpawnPointTextAirport && cameraDrag->spawnPointSelected) {
    frameCitySpawnPointTextAirport->text = cameraDrag->spawnPointSelected->Name();
  }
}

void MenuFreeFlightLocation::activateEarthOrAirport(bool isEarthActive, bool isAirportActive) {
  // May be the first call this object gets, and the lines below use the manager that it finds.
  Initialize();
  earthWorldManager->cameraEarth->SetActive(isEarthActive);
  earthWorldManager->cameraAirportSpawn->SetActive(isAirportActive);
  painelEarth->SetActive(isEarthActive);
  painelAirport->SetActive(isAirportActive);
  frame->SetActive(isEarthActive || isAirportActive);
}

void MenuFreeFlightLocation::openEarth() {
  activateEarthOrAirport(true, false);
  // Has to follow the activation, which also makes sure that `earthCanvas` is set. The globe turns
  // to the selected city, or to zero angles without one.
  earthCanvas->restart(citySelected ? citySelected->rotationForCenterOnScreen : Vec3(0));
}

int MenuFreeFlightLocation::GetScreenIndex(const ScrollList& scrollSnap, std::string_view screenName) {
  const Object* pages = scrollSnap.Owner()->Child(0);
  // The pages are children of the list's first child, and a page's index is its place among them.
  const Object* page = pages ? pages->Find(screenName) : nullptr;
  return page ? page->SiblingIndex() : 0;
}

}  // namespace kv
