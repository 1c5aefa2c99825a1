#include "app/components/components.h"
#include "missions/cinematics/cinematic_modules.h"
#include "missions/cinematics/cutscene_manager.h"
#include "missions/combat/enemy_group_module.h"
#include "missions/combat/escorting_module.h"
#include "missions/combat/missiles.h"
#include "missions/combat/vt_target_hud.h"
#include "missions/vehicles/vehicle_scripts.h"
#include "missions/vehicles/vt_way_point_follow.h"

namespace kv {

void RegisterMissionComponents() {
  RegisterComponents<VTWayPointFollow, VTBusWheels, VTWave, VTDestroyAfterTime>();
  RegisterComponents<EnemyGroupModule, EscortingModule, EquipMissilesModuleExtension, VTInteligentMissiles,
                     VTTargetHUD>();
  RegisterComponents<CutsceneManager, AirplaneCinematicModule, TrackCinematicModule, CinematicModule>();
}

}  // namespace kv
