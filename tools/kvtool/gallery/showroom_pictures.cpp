// The menu's showroom: the eight shots and every stand without the controls, then the globe and every airport's map.

#include "engine/environment/sky.h"
#include "engine/scene/scene.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/harness.h"
#include "kvtool/harness/showroom_steps.h"
#include "menus/location/city_marker.h"
#include "menus/showroom/menu_spawn_controller.h"
#include "world/weather/weather_manager.h"

namespace kv::tool {
namespace {

// Waits for the menu first, since the objects looked up here belong to its scene. Hiding "Menu"
// leaves the showroom alone in the picture. The controller that is returned belongs to the scene,
// not to the caller.
MenuSpawnController& OpenShowroom(Harness& game) {
  game.UntilMenu();
  Scene::FindObject("Menu")->SetActive(false);
  return *Scene::Find<MenuSpawnController>();
}

void Shots(const Album& album) {
  Harness game;
  OpenShowroom(game);
  int shot = 0;
  for (const char* aircraft :
       {"air_grob", "arbus_320", "boeing_747", "jet_viper", "cezna_172", "ww2_stallion", "heli_rescue", "leerjet_45"}) {
    ShowAircraft(game, aircraft);
    // Each aircraft is given eight seconds, its picture after the first four, so successive
    // pictures are at least eight seconds of the game apart.
    game.Run(4);
    album.Add(fmt::format("showroom_shots/{}_{}", ++shot, aircraft), game.Shot());
    game.Run(4);
  }
}

// All displays share one game, so whatever one sets is still there for the next. That is why the
// hour and the weather are set for each, even where they are the defaults: "apron" follows
// "hangar_night" and has to go from 23 back to 10.
void Stands(const Album& album) {
  struct Display {
    const char* name;
    const char* aircraft;
    int stand;
    // In hours with a decimal fraction: 18.7 is 18:42.
    float hour = 10;
    WeatherPreset weather = WeatherPreset::Cirrus;
  };
  using enum MenuSpawnController::Stand;
  const Display displays[] = {{"hangar", "air_grob", kHangar},
                              {"hangar_shuttle", "space_shuttle", kHangar},
                              {"hangar_night", "heli_rescue", kHangar, 23},
                              {"apron", "boeing_747", kApron},
                              {"apron_regional", "embrear_170", kApron},
                              {"apron_night", "arbus_320", kApron, 22},
                              {"military", "jet_talon", kMilitary},
                              {"military_biplane", "ww1_biplane", kMilitary},
                              {"military_helicopter", "heli_gunship", kMilitary, 17},
                              {"weather", "cezna_cub", kWeather},
                              {"weather_jumbo", "arbus_380", kWeather},
                              {"weather_dusk", "leerjet_45", kWeather, 18.7f},
                              {"weather_night", "baron_58", kWeather, 23},
                              {"weather_storm", "arbus_320", kWeather, 12, WeatherPreset::Stormy},
                              {"weather_fog", "air_grob", kWeather, 9, WeatherPreset::Foggy},
                              {"hangar_storm", "air_extreme", kHangar, 12, WeatherPreset::Stormy},
                              {"flying_dusk", "boeing_777", kFlying, 18.6f},
                              {"flying_night", "leerjet_45", kFlying, 23},
                              {"flying_storm", "baron_king", kFlying, 12, WeatherPreset::Stormy},
                              {"flying_fog", "cezna_172", kFlying, 9, WeatherPreset::Foggy}};
  Harness game;
  MenuSpawnController& showroom = OpenShowroom(game);
  showroom.SetCargo(1);
  for (const Display& display : displays) {
    Sky::Current()->cycle.hour = display.hour;
    auto* weather = Scene::Find<WeatherManager>();
    weather->Preset = display.weather;
    // Raised again with each preset, because the showroom is already running when the weather
    // changes.
    weather->firstUpdate = true;
    ShowAircraft(game, display.aircraft);
    // Comes after ShowAircraft, so that the display's own stand is the one that holds when the
    // picture is taken.
    showroom.SetAircraftPosition(display.stand);
    game.Run(3);
    album.Add(std::string("showroom_stands/") + display.name, game.Shot());
  }
}

// Goes through the cities, and through each city's airports while its map is open. The controls
// stay, unlike in the other two sittings, because the location screen is itself the subject.
void Places(const Album& album) {
  Harness game;
  MenuFreeFlightLocation& location = OpenLocation(game);
  for (UIEarthCityComponent* city : location.lstCities) {
    city->onClick();
    // From the second city on, the map of the previous one is still open here, so the globe has to
    // be brought back before its picture.
    location.openEarth();
    game.Run(1);
    album.Add("showroom_places/globe_" + city->myCityName, game.Shot());
    location.openRunwayConfig();
    for (UIEarthAirportComponent* airport : city->lstAirports) {
      airport->onClick();
      game.Run(0.2);
      album.Add("showroom_places/map_" + airport->Owner()->Name(), game.Shot());
    }
  }
}

// The filter looks in these names, not in the pictures' folders: "showroom/shots" finds the first
// sitting, while "showroom_shots", the folder it writes to, finds none.
void ListShowroom(Sittings& sittings) {
  sittings.push_back({"showroom/shots", Shots});
  sittings.push_back({"showroom/stands", Stands});
  sittings.push_back({"showroom/places", Places});
}

KV_GALLERY(ListShowroom);

}  // namespace
}  // namespace kv::tool
