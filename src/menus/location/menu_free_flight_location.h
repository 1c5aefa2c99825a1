#pragma once

#include "engine/scene/component.h"

namespace kv {

class CameraDrag;
class ClickSpawn;
class EarthCanvasWorldManager;
class ScrollList;
class Text;
class UIEarthAirportComponent;
class UIEarthCanvas;
class UIEarthCityComponent;

inline constexpr const char* kCityKey = "FREEFLIGHT_CITY";
inline constexpr const char* kAirportKey = "FREEFLIGHT_AIRPORT";
inline constexpr const char* kSpawnPointKey = "DESIRED_SPAWNPOINT";
/// Matches no city and no airport.
inline constexpr const char* kNothingSelected = "nada_selecionado";

/// The choice of where a free flight starts: a city and an airport on the globe, then a spawn point on the map.
class MenuFreeFlightLocation : public Component {
 public:
  Ref<CameraDrag> cameraDrag;
  Ref<ClickSpawn> clickSpawn;
  bool firstSetup = true;
  std::string lastCity = kNothingSelected;
  std::string lastAirport = kNothingSelected;
  Ref<UIEarthCityComponent> citySelected;
  Ref<UIEarthAirportComponent> airportSelected;
  Ref<Text> frameCityAirportTextAirport;
  Ref<Text> frameCitySpawnPointTextAirport;
  Ref<EarthCanvasWorldManager> earthWorldManager;
  Ref<Object> painelEarth;
  Ref<Object> painelAirport;
  Ref<UIEarthCanvas> earthCanvas;
  /// One marker for every baked city.
  std::vector<Ref<UIEarthCityComponent>> lstCities;
  /// Names the choice; shown with either panel.
  Ref<Object> frame;

  /// Finds the stored city.
  void SetupStart();
  void earthSetCity(UIEarthCityComponent* cityComponent);
  void earthSetAirport(bool cameFromSetCity, UIEarthAirportComponent* airportComponent);
  void openEarth();
  void openRunwayConfig() { activateEarthOrAirport(false, true); }
  void enableLocation(bool isEnable) { isEnable ? openEarth() : activateEarthOrAirport(false, false); }
  void activateEarthOrAirport(bool isEarthActive, bool isAirportActive);
  void updateFrameCityAirport() const;
  /// 0 when the list has no such page.
  static int GetScreenIndex(const ScrollList& scrollSnap, std::string_view screenName);

  void Describe(Fields& fields) override;
  void OnCreate() override { Initialize(); }

 private:
  /// Once; another component's creation may open the globe before this one's turn.
  void Initialize();
  UIEarthCityComponent* FindCity(std::string_view id) const;
};

}  // namespace kv
