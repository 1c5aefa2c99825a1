/*
 * Registers the types of the aircraft showroom and of the earth and airport views used for
 * choosing a location. Their headers lie under menus, but the list is kept apart from
 * RegisterMenuComponents, which RegisterGameComponents calls just before this one.
 */
#include "app/components/components.h"
#include "menus/location/airport_map.h"
#include "menus/location/camera_picture.h"
#include "menus/location/city_marker.h"
#include "menus/location/earth_canvas_managers.h"
#include "menus/location/ui_earth_canvas.h"
#include "menus/showroom/menu_camera_animation.h"
#include "menus/showroom/menu_spawn_controller.h"
#include "menus/showroom/stand_scripts.h"

namespace kv {

void RegisterShowroomComponents() {
  RegisterComponents<MenuSpawnController, MenuCameraAnimation, SwitchAircraftLightsAutomatic, StandFitting,
                     EndlessScenery>();
  // MenuFreeFlightLocation is listed here, while the similarly named MenuFreeFlightSelection is
  // registered with the menus.
  RegisterComponents<MenuFreeFlightLocation, EarthCanvasWorldManager, EarthCanvasManager, UIEarthCanvas,
                     UIEarthCityComponent, UIEarthAirportComponent, UIDeslocCityFromEarth, UIAuxOnEditMode,
                     UIAlwaysLookToCamera, CameraPicture>();
  RegisterComponents<UIAirportsManager, EarthAuxSpawnCamera, SpawnButtonInfoPoser, CameraDrag, ClickSpawn>();
}

}  // namespace kv
