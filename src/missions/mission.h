#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "missions/mission_category.h"
#include "missions/module.h"

namespace kv {

class EnemyGroupModule;
class MissionFeedbackUI;

/// Runs a mission's steps, its children, one after the other.
class Mission : public Component {
 public:
  using Category = MissionCategory;

  /// Where a restart picks up: the step that was about to start, and how the aircraft flew then.
  struct Checkpoint {
    int index = 0;
    Vec3 aircraftPosition;  ///< world, m
    Vec3 aircraftRotation;  ///< degrees
    Vec3 aircraftVelocity;  ///< m/s
    Vec3 worldOffset;
    /// The throttle lever, 0..1; none for a checkpoint that was made without one.
    std::optional<float> throttle;
  };

  static inline Ref<Mission> Instance;

  std::string city;
  int index = 0;
  std::vector<Ref<Module>> modules;
  /// Raised on success and on failure.
  Event<> OnMissionEnded;
  Ref<EnemyGroupModule> activeEnemyGroup;
  std::vector<Ref<Module>> persistentModules;
  Ref<Module> currentCinematic;
  Ref<Module> currentMessage;
  Ref<MissionFeedbackUI> Feedback;
  bool updateTime = false;
  float missionTime = 0;  ///< s
  /// Set before `StartCustom` to start there.
  std::shared_ptr<Checkpoint> checkpoint;
  /// False while the mission starts, or replays its steps up to a checkpoint.
  bool checkpointInitialized = false;

  static float MissionTime() { return Instance ? Instance->missionTime : 0; }

  /// Null before the first step and after the last.
  Module* CurrentModule() const;
  bool HasFailed() const { return failed_; }
  bool IsWon() const { return won_; }

  void StartCustom();
  void InitMission();
  void UpdateList();
  /// Moves on to the next step. A failed mission ignores it.
  void OnModuleComplete(bool preventStop, bool preventModuleComplete);
  void Jump(int targetIndex);
  void SaveCheckpoint();
  void OnMissionComplete();
  void OnMissionFailed(bool airplaneDestroyed);

  void AddPersistent(Module* module) { persistentModules.emplace_back(module); }
  void ClearPersistent();
  void SetMessage(Module* module) { currentMessage = module; }
  void ClearMessage() { currentMessage = nullptr; }
  void StopCurrentMessage();
  void AddBackgroundCinematic(Module* module) { currentCinematic = module; }
  void ClearBackgroundCinematic() { currentCinematic = nullptr; }
  void StopBackgroundCinematic();
  EnemyGroupModule* GetActiveEnemyGroup() const { return activeEnemyGroup.Get(); }
  void SetActiveEnemyGroup(const Ref<EnemyGroupModule>& group) { activeEnemyGroup = group; }

  /// The first step, from the current one on, that has a place to fly to; null when none is left.
  Module* NextTarget() const;
  /// Points the objective marker at that step, or hides it.
  void ToggleShowWaypointTarget(bool showTarget);
  void ShowIndicatorsHUD();
  void HideIndicatorsHUD();
  void DebugWaypoints();

  void Describe(Fields& fields) override {
    KV_FIELDS(city);
    KV_OPERATIONS(ShowIndicatorsHUD, HideIndicatorsHUD, DebugWaypoints);
  }
  void OnCreate() override { Instance = this; }
  void OnUpdate() override;

 private:
  void ReplayToCheckpoint();
  void RestoreAircraft() const;

  bool failed_ = false;
  bool won_ = false;
};

}  // namespace kv
