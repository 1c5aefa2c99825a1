/*
 * Makes the types of the in-flight display available to content: the manager, controls, drawers,
 * instruments, messages, navigation aids and the screens for pause and mission end. One function
 * hands them over in several calls, grouped roughly by the directories of the headers above. A
 * header may declare several of these types, so a name without a matching include, such as
 * HUDRudder, still has to come from one of them.
 */
#include "app/components/components.h"
#include "hud/controls/hud_camera.h"
#include "hud/controls/hud_controller_type.h"
#include "hud/controls/hud_device_bindings.h"
#include "hud/controls/hud_flap.h"
#include "hud/controls/hud_joystick.h"
#include "hud/controls/hud_layout_manager.h"
#include "hud/controls/hud_sliders.h"
#include "hud/controls/pushback_airplane.h"
#include "hud/drawers/hud_auto_pilot.h"
#include "hud/drawers/hud_drawer_component.h"
#include "hud/drawers/hud_engine.h"
#include "hud/drawers/hud_light.h"
#include "hud/hud_manager.h"
#include "hud/instruments/boeing_alt_speed.h"
#include "hud/instruments/damage_viewer_controller.h"
#include "hud/instruments/hud_gear_state.h"
#include "hud/instruments/hud_readouts.h"
#include "hud/instruments/small_instruments.h"
#include "hud/messages/fadeout.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/messages/hud_indicator.h"
#include "hud/messages/hud_input_blocker.h"
#include "hud/messages/hud_names_fade.h"
#include "hud/navigation/hud_ruller.h"
#include "hud/navigation/landing_helper.h"
#include "hud/navigation/landing_helper_world.h"
#include "hud/navigation/minimap.h"
#include "hud/screens/hud_change_mobile_pc.h"
#include "hud/screens/hud_end_mission_manager.h"
#include "hud/screens/mission_end_banner.h"
#include "hud/screens/pause_widgets.h"
#include "hud/screens/top_bar_menu.h"

namespace kv {

void RegisterHudComponents() {
  RegisterComponents<HUDManager>();
  RegisterComponents<HUDJoystick, HUDRudder, HUDOneSideSlider, HUDTwoSideSlider, ReverseNumberLetter, ReverseNumberFont,
                     HUDFlap, PushbackAirplane, HUDControllerType, HUDCalibrate, HUDSteeringHelp, HUDBindingLabel,
                     HUDDeviceBindings, HUDLayoutManager, HUDCamera, HUDCameraDot>();
  // HUDAutoPilot is a separate type from KVAutoPilot in the aircraft's list; the entry of one
  // doesn't stand in for the other.
  RegisterComponents<HUDDrawerComponent, HUDDrawerCreateAutomatically, HUDOnOffComponent, HUDEngine, HUDFuelConsumption,
                     HUDLight, HUDAutoPilot, AutoPilotTypeController>();
  RegisterComponents<BOEINGAltSpeed, INDICATOR_AngleAttack, INDICATOR_SimpleCompass, NVICompass, NVIVertical,
                     HUDBankIndicator, IndicatorHorizonte, HUDHeaderInfo, HUDGearState, HUDShowFlightHours,
                     DamageViewerController>();
  RegisterComponents<HUDChatBox, Fadeout, HUDIndicator, HUDInputBlocker, HUDNamesFade>();
  // HUDRuller and HUDRulerAirport differ in spelling, and both must match their declarations to
  // compile.
  RegisterComponents<HUDRuller, HUDRulerAirport, Minimap, LandingHelper, LandingHelperWorld>();
  // The prefix Hud in HudEndMissionManager is part of the type's name, unlike the HUD of its
  // neighbours. HUDChangeMobilePC has a counterpart of similar name, MenuChangeMobilePC, which is
  // registered with the menus.
  RegisterComponents<HudEndMissionManager, HUDDoubleHours, MCManager, MCSquareManager, MCSquareFade, MCTextMove,
                     MCPearlHarborEffect, TopBarMenu, TopBarMenuButton, TopBarGameUI, HUDChangeMobilePC,
                     HUDPauseToggleButton, HUDResumeGame, HUDTracoFade, HUDJoystickChanged, PauseBestMomentsDisabler,
                     HUDDesactivateOnPlay, HUDBUGImage, HUDFailures>();
}

}  // namespace kv
