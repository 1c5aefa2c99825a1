/*
 * Runs a battle step in which the vehicles below it follow paths and their kill events decide the
 * outcome. Waking sorts the vehicles into sides and gives them paths, initializing starts them and
 * subscribes to their deaths, and the handlers then complete or fail the step. In the meantime the
 * frame updates choose `NearestTarget`, which both the HUD mark and newly launched missiles use,
 * and time how long the player stays away. A step that is only an animation starts its vehicles
 * and skips all the rest.
 */
#include "missions/combat/enemy_group_module.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/navigation/landing_helper.h"
#include "missions/combat/missiles.h"
#include "missions/combat/vt_target_hud.h"
#include "missions/mission.h"
#include "missions/mission_feedback_ui.h"
#include "missions/vehicles/catmul.h"
#include "missions/vehicles/vt_way_point_follow.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kPathSpacing = 250;   ///< m
constexpr float kFlyingRange = 1000;  ///< m
constexpr float kSightDegrees = 30;
constexpr float kRetargetSeconds = 1;
constexpr float kWarningSeconds = 3;
constexpr float kBackInZoneDistance = 3000;  ///< m

void HideMarker() { LandingHelper::Instance->SetTargetActive(false, true, true); }

}  // namespace

void EnemyGroupModule::Describe(Fields& fields) {
  KV_FIELDS(groupCenter, maxDistanceFromEnemies, failTime, pathResolution, isAnimation, hudTargetAlwaysOn,
            flyingTargets);
}

void EnemyGroupModule::OnLoaded(Loader& loader) {
  for (const Object* path : PathParents()) Catmul::CheckPath(path, kPathSpacing, pathResolution, loader);
  const auto vehicles = Owner()->GetAllInChildren<VTWayPointFollow>(Search::All);
  // `all_of` is also true of an empty list, so a group without any vehicles is rejected here too.
  if (std::ranges::all_of(vehicles, &VTWayPointFollow::ally)) loader.Fail("there is no enemy");
  if (!isAnimation && !Get<EquipMissilesModuleExtension>()) loader.Fail("there is no launcher");
}

// Only direct children count, and the match is case-sensitive. Their order matters, since
// `ModuleAwake` hands out the paths by index.
std::vector<Object*> EnemyGroupModule::PathParents() const {
  std::vector<Object*> parents = Owner()->Children();
  std::erase_if(parents, [](const Object* child) { return !child->Name().starts_with("Path"); });
  return parents;
}

// `Mission::InitMission` calls this on all steps before it starts the first one, so the sides and
// paths are settled well before `Initialize`.
void EnemyGroupModule::ModuleAwake() {
  hudTarget = Scene::Find<VTTargetHUD>(Search::All);
  equipMissiles = Get<EquipMissilesModuleExtension>();
  if (!groupCenter) groupCenter = Owner();
  for (VTWayPointFollow* vehicle : Owner()->GetAllInChildren<VTWayPointFollow>(Search::All)) {
    (vehicle->ally ? allies : enemies).emplace_back(vehicle);
  }
  if (enemies.empty()) return LogError("Nenhum inimigo encontrado. Verifique o modulo Enemy Group");

  std::vector<std::vector<Vec3>> paths;
  for (const Object* parent : PathParents())
    paths.push_back(Catmul::GetPathPoints(parent, kPathSpacing, pathResolution, false));
  if (paths.empty()) return LogInfo("Nenhum Path encontrado. Os inimigos ficarão parados.");
  for (const auto* side : {&allies, &enemies}) {
    // Each side counts from 0, so the first ally and the first enemy share a path. Vehicles beyond
    // the last path fall back to the first: with two paths and three enemies, the third enemy gets
    // path 0.
    for (size_t index = 0; index < side->size(); ++index)
      (*side)[index]->SetPath(paths[index < paths.size() ? index : 0]);
  }
}

void EnemyGroupModule::Initialize() {
  Module::Initialize();
  Mission::Instance->SetActiveEnemyGroup(this);
  for (const auto* side : {&enemies, &allies}) {
    for (VTWayPointFollow* vehicle : *side) {
      vehicle->Initialize(0);
      if (isAnimation) continue;
      vehicle->onEnemyKilled.Subscribe(this, &EnemyGroupModule::OnConfirmedKill);
      vehicle->onAllyKilled.Subscribe(this, &EnemyGroupModule::OnAllyKilled);
    }
  }
  if (isAnimation) return Persist();
  // A stray missile of an earlier battle may have done some of the work.
  kills = static_cast<int>(std::ranges::count_if(enemies, [](const auto& enemy) { return enemy->IsDestroyed; }));
  if (equipMissiles) equipMissiles->Initialize();
  ShowKills();
  if (hudTargetAlwaysOn) PointAtCenter();
  if (flyingTargets) distanceThreshold = kFlyingRange;
  // An enemy destroyed before the subscription above raises no event here, so a group that is
  // already wiped out has to be completed now. The test for `kills > 0` keeps an empty group,
  // where 0 equals 0, from winning at once.
  if (kills > 0 && kills == std::ssize(enemies)) Complete();
}

void EnemyGroupModule::Stop() {
  Module::Stop();
  if (equipMissiles) equipMissiles->Stop();
  HideMarker();
  // A missile that starts after this finds no active group, and so flies without a target.
  Mission::Instance->SetActiveEnemyGroup(nullptr);
  // Only an animation's vehicles are hidden. Those of a battle stay in the scene when the step
  // ends.
  if (isAnimation) {
    for (const auto* side : {&enemies, &allies}) {
      for (const VTWayPointFollow* vehicle : *side) vehicle->Owner()->SetActive(false);
    }
  }
  GameManager::ChatBox()->hideBox();
  if (hudTarget) hudTarget->ToggleTarget(false, {});
}

void EnemyGroupModule::OnUpdate() {
  if (!initialized || isAnimation) return;
  TimerToGetNewTarget += Time::Delta();
  // The search runs about once a second, but `OnLateUpdate` reads the chosen enemy's position in
  // every frame, so the mark still moves smoothly.
  if (TimerToGetNewTarget > kRetargetSeconds) {
    TimerToGetNewTarget = 0;
    NearestTarget = ClosestEnemy();
  }
  WatchDistance();
}

// After the camera has moved, or the mark would trail its enemy.
void EnemyGroupModule::OnLateUpdate() {
  if (initialized && !isAnimation && hudTarget)
    hudTarget->ToggleTarget(NearestTarget, NearestTarget ? NearestTarget->Position() : Vec3());
}

// `least` starts at `distanceThreshold` and shrinks with each enemy accepted, so the last one
// accepted is the nearest. With a threshold of 3000 m and enemies ahead at 2500 m and 1800 m, the
// second wins; one at exactly 3000 m, or 30 degrees or more off the nose, is passed over. Null
// means that nobody qualifies.
Object* EnemyGroupModule::ClosestEnemy() const {
  const Object& aircraft = *GameManager::AircraftTransform;
  Object* closest = nullptr;
  float least = distanceThreshold;
  for (const VTWayPointFollow* enemy : enemies) {
    if (!enemy || enemy->IsDestroyed) continue;
    const Vec3 away = enemy->Owner()->Position() - aircraft.Position();
    if (Length(away) >= least || Angle(aircraft.Forward(), away) >= kSightDegrees) continue;
    least = Length(away);
    closest = enemy->Owner();
  }
  return closest;
}

// Both timers run only outside the radius, and a single frame inside resets them. The warning
// timer also restarts after each message, so with the default limits the player is warned about
// every 3 s until the step fails after 30 s.
void EnemyGroupModule::WatchDistance() {
  const float distance = Distance(GameManager::AircraftTransform->Position(), groupCenter->Position());
  const bool outside = distance > maxDistanceFromEnemies;
  distanceTimer = outside ? distanceTimer + Time::Delta() : 0;
  distanceWarningTimer = outside ? distanceWarningTimer + Time::Delta() : 0;
  // The marker goes only within 3000 m of the centre, not at the default limit of 5000 m, so it
  // doesn't flicker for a player who flies along the edge.
  if (outOfBattleZone && distance < kBackInZoneDistance) {
    outOfBattleZone = false;
    if (!hudTargetAlwaysOn) HideMarker();
  }
  if (distanceTimer > failTime) return Fail();
  if (distanceWarningTimer <= kWarningSeconds) return;
  distanceWarningTimer = 0;
  Mission::Instance->Feedback->AddMessage(
      {myIndex, "You are getting too far from the enemies. Go back to the battle area."});
  outOfBattleZone = true;
  if (!hudTargetAlwaysOn) PointAtCenter();
}

void EnemyGroupModule::PointAtCenter() const {
  LandingHelper::Instance->SetTargetActive(true, true, false);
  LandingHelper::Instance->targetTransform = groupCenter;
}

void EnemyGroupModule::ShowKills() const {
  GameManager::ChatBox()->showBox(fmt::format("Destroyed: {}/{}", kills, enemies.size()), false,
                                  HUDChatBox::ChatBoxPrefix::None);
}

void EnemyGroupModule::OnConfirmedKill() {
  if (!initialized) return;
  ++kills;
  LogInfo("-ENEMY DESTROYED-");
  ShowKills();
  if (kills < std::ssize(enemies)) return;
  LogInfo("-ENEMY GROUP DESTROYED-");
  Complete();
}

void EnemyGroupModule::OnAllyKilled() {
  if (!initialized) return;
  LogInfo("-ALLY DESTROYED-");
  Fail();
}

}  // namespace kv
