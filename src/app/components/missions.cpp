/*
 * Registers what missions are built from: the mission itself, its step modules, combat, vehicles
 * and cinematics. The calls are split by theme, and the concrete modules are listed one by one
 * beside Module. A new module therefore needs an include above and an entry in one of these lists
 * before content may name it.
 */
#include "app/components/components.h"
#include "missions/cinematics/cinematic_modules.h"
#include "missions/cinematics/cutscene_manager.h"
#include "missions/combat/enemy_group_module.h"
#include "missions/combat/escorting_module.h"
#include "missions/combat/missiles.h"
#include "missions/combat/vt_target_hud.h"
#include "missions/mission.h"
#include "missions/mission_feedback_ui.h"
#include "missions/steps/autopilot_modules.h"
#include "missions/steps/input_module.h"
#include "missions/steps/landing_modules.h"
#include "missions/steps/message_module.h"
#include "missions/steps/path_display_module.h"
#include "missions/steps/position_checks.h"
#include "missions/steps/scripting_modules.h"
#include "missions/steps/start_module.h"
#include "missions/steps/state_modules.h"
#include "missions/steps/turbulence_module.h"
#include "missions/steps/tutor_modules.h"
#include "missions/steps/waypoint_module.h"
#include "missions/steps/waypoint_validator_module.h"
#include "missions/vehicles/vehicle_scripts.h"
#include "missions/vehicles/vt_vehicle_landing.h"
#include "missions/vehicles/vt_way_point_follow.h"
#include "session/kv_say.h"

namespace kv {

void RegisterMissionComponents() {
  // KVSay is registered here although its header lies under session; RegisterSessionComponents
  // doesn't list it.
  RegisterComponents<Mission, Module, MissionFeedbackUI, KVSay, PathDisplayer, WaypointGate, VTAccelerateAirplane,
                     VTVehicleLanding>();
  // Starting and stopping are separate types, as with AutopilotStartModule and
  // AutopilotStopModule, so content that uses both relies on both entries.
  RegisterComponents<StartModule, AutopilotStartModule, AutopilotStopModule, SetAirplaneStateModule,
                     SetEngineStateModule, SetGameCameraModule, SetUserInputModule, ShowNextWaypointModule,
                     StartRunningBus, StopBackgroundCinematicModule, StopPersistentModule, TimeModule, TimerModule,
                     ToggleFreezeAircraftModule, ToggleUserInputModule, WeatherModule, InvokeActionModule,
                     PCActionModule, JumpToIndexModule, InstantiateObjectModule>();
  RegisterComponents<CheckArea, CheckDistanceFromWaypoint, FlyOverModule, FlyUnderModule, InputModule,
                     WaitForPermissionModule, LandingModule, LandingOnVehicleModule, LostPeopleModule,
                     TurbulenceModule>();
  // KVSayModule and PathDisplayModule are types apart from KVSay and PathDisplayer in the first
  // call; keep both pairs when tidying the lists.
  RegisterComponents<MessageModule, MessageTriggerModule, KVSayModule, HUDIndicatorModule, WaypointModule,
                     WaypointValidatorModule, PathDisplayModule>();
  RegisterComponents<VTWayPointFollow, VTBusWheels, VTWave, VTDestroyAfterTime>();
  RegisterComponents<EnemyGroupModule, EscortingModule, EquipMissilesModuleExtension, VTInteligentMissiles,
                     VTTargetHUD>();
  RegisterComponents<CutsceneManager, AirplaneCinematicModule, TrackCinematicModule, CinematicModule>();
}

}  // namespace kv
