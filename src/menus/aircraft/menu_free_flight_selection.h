#pragma once

#include "engine/scene/component.h"

namespace kv {

class AirplanesTypeManager;
class KVAircraft;
class MenuPanelAircraft;
class MenuSpawnController;

/// The choice of family, aircraft and livery. It fills the three lists, asks the showroom for what was chosen, and
/// remembers it for each family and each aircraft.
class MenuFreeFlightSelection : public Component {
 public:
  static inline const std::string playerPrefLastFamilySelected = "MENU_FREE_FLIGHT_LAST_FAMILY_SELECTED";
  static inline const std::string playerPrefLastAircraftSelected = "MENU_FREE_FLIGHT_LAST_AIRCRAFT_SELECTED";
  static inline const std::string playerPrefLastAircraftOfFamily = "MENU_FREE_FLIGHT_LAST_AIRCRAFT_OF_";
  static inline const std::string playerPrefLastLiveryOfAircraft = "MENU_FREE_FLIGHT_LAST_LIVERY_OF_";

  Ref<MenuPanelAircraft> menuPanelAircraft;
  Ref<Object> familiesScrollContent, airplanesScrollContent, liveriesScrollContent;
  Ref<AirplanesTypeManager> airplanesTypeManager;
  /// What the showroom spawned last.
  Ref<KVAircraft> aircraft;
  Ref<MenuSpawnController> spawnController;
  /// The aircraft's id keeps its "_f".
  std::string familyNameSelected, aircraftNameSelected, liveryNameSelected;
  int positionFamily = 0;
  /// In catalogue order, each named after what it stands for.
  std::vector<Ref<Object>> familyButtons, aircraftButtons, lstLiveryButtons;

  void selectAircraftOnMenu(const std::string& aircraftName);
  void setFamily(Object* button);
  void SetAircraft(Object* button);
  void SetLivery(Object* button);
  /// Null when there is none.
  static Object* ButtonNamed(const std::vector<Ref<Object>>& buttons, std::string_view name);

  void Describe(Fields& fields) override;
  void OnStart() override;

 private:
  // Each fills its list and returns the button to choose.
  Object* SetupFamily();
  Object* SetupAircrafts(const Object* familyButton);
  Object* SetupLiveries(int lastLiverySelected);

  void aircraftSpawned(KVAircraft* spawned);
  void dealWithLiveries();
  Object* AddButton(std::string_view kind, const std::string& name, Object* list);
  bool IsChosenModelOnShow() const;

  bool startingMenu = true;
};

}  // namespace kv
