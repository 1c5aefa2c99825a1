/*
 * Registers the types behind the menus: choice of aircraft, weather and payload, missions, launch,
 * options, profile and shared widgets. The showroom and location types have a function of their
 * own, although their headers also lie under menus, so look in both lists before adding a menu
 * type.
 */
#include "app/components/components.h"
#include "menus/aircraft/airplanes_type_manager.h"
#include "menus/aircraft/menu_free_flight_selection.h"
#include "menus/aircraft/menu_panel_aircraft.h"
#include "menus/aircraft/selection_button_trace_back.h"
#include "menus/conditions/menu_payload.h"
#include "menus/conditions/menu_weather.h"
#include "menus/conditions/menu_weather_date.h"
#include "menus/launch/fuel_bar_controller.h"
#include "menus/launch/menu_fly_button.h"
#include "menus/launch/menu_game_modes.h"
#include "menus/menu_audio_manager.h"
#include "menus/menu_widgets.h"
#include "menus/missions/menu_mission_aircraft_selection.h"
#include "menus/missions/menu_mission_button.h"
#include "menus/missions/menu_mission_panel.h"
#include "menus/options/menu_game_options.h"
#include "menus/profile/country_chooser.h"
#include "menus/profile/menu_profile.h"

namespace kv {

void RegisterMenuComponents() {
  RegisterComponents<AirplanesTypeManager, MenuFreeFlightSelection, MenuPanelAircraft, SelectionButtonTraceBack,
                     ButtonLivery>();
  RegisterComponents<MenuWeather, MenuWeatherDate, SetDateText, MenuWeatherTime, MenuWeatherWind, MenuPayload,
                     MenuPayloadFuel>();
  RegisterComponents<MenuMissionButton, MenuMissionInfo, MenuMissionPanel, MenuMissionTrees,
                     MenuMissionAircraftSelection>();
  // MenuMissionFlyButton is a type apart from both MenuFlyButton and MenuMissionButton, so it
  // needs its own entry.
  RegisterComponents<MenuGameModes, MenuFlyButton, MenuMissionFlyButton, FuelBarController, FuelOfferScreen>();
  RegisterComponents<MenuGameOptions, ToggleMenuOptions, MenuChangeMobilePC>();
  // AchievmentLine and AchievmentCheck are written as the classes are declared; a spelling changed
  // only here wouldn't compile.
  RegisterComponents<MenuProfile, AchievmentLine, AchievmentCheck, OutroMenuManager>();
  RegisterComponents<MenuWelcomeConfig, CountryChooser, CountryFlagButton, CountryFlagManager>();
  RegisterComponents<MenuAudioManager, StaticAudioClick, FreeFlightChangeCameraScreen, MenuSliderHandleSwap,
                     MenuStartTutorial>();
}

}  // namespace kv
