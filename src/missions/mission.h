#pragma once

#include "engine/scene/component.h"

namespace kv {

class Module;

/// Runs a mission's steps, its children, one after the other.
class Mission : public Component {
 public:
  struct Checkpoint;

  static inline Ref<Mission> Instance;

  std::string city;
  int index = 0;
  std::vector<Ref<Module>> modules;
  float missionTime = 0;  ///< s
  /// Set before `StartCustom` to start there.
  std::shared_ptr<Checkpoint> checkpoint;

  static float MissionTime() { return Instance ? Instance->missionTime : 0; }

  void StartCustom();
  void OnModuleComplete(bool preventStop, bool preventModuleComplete);
  void OnMissionFailed(bool airplaneDestroyed);
};

}  // namespace kv
