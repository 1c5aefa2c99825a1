#pragma once

#include "missions/module.h"

namespace kv {

class EquipMissilesModuleExtension;
class VTTargetHUD;
class VTWayPointFollow;

/// A battle: the vehicles below the step drive its "Path..." children until every enemy is destroyed. Losing an ally,
/// or staying away too long, fails the mission.
class EnemyGroupModule : public Module, public MovingObjective {
 public:
  EnemyGroupModule() : Module("Enemy Group") {}

  /// The enemy that a missile would go for now.
  Ref<Object> NearestTarget;
  /// The step's own object when not set.
  Ref<Object> groupCenter;
  float maxDistanceFromEnemies = 5000;  ///< m from the centre
  float failTime = 30;                  ///< s allowed beyond that
  int pathResolution = 4;
  std::vector<Ref<VTWayPointFollow>> allies;
  std::vector<Ref<VTWayPointFollow>> enemies;
  int kills = 0;
  /// Only scenery: the mission goes on at once.
  bool isAnimation = false;
  /// The objective marker always points at the centre.
  bool hudTargetAlwaysOn = false;
  /// Aircraft can be targeted only from closer.
  bool flyingTargets = false;
  float distanceThreshold = 3000;  ///< m

  void ModuleAwake() override;
  void Initialize() override;
  void Stop() override;
  Object* Objective() const override { return groupCenter; }

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  std::vector<Object*> PathParents() const;
  Object* ClosestEnemy() const;
  void WatchDistance();
  void PointAtCenter() const;
  void ShowKills() const;
  void OnConfirmedKill();
  void OnAllyKilled();

  Ref<VTTargetHUD> hudTarget;
  Ref<EquipMissilesModuleExtension> equipMissiles;
  float TimerToGetNewTarget = 0;   ///< s
  float distanceTimer = 0;         ///< s
  float distanceWarningTimer = 0;  ///< s
  bool outOfBattleZone = false;
};

}  // namespace kv
