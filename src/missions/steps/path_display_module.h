#pragma once

#include "missions/module.h"

namespace kv {

class ParticleSystem;

/// Sends the path guide from the aircraft along the remaining waypoints every few seconds.
class PathDisplayModule : public Module {
 public:
  PathDisplayModule() : Module("Path Display Module") {}

  float interval = 2.5f;  ///< s
  float speed = 300;      ///< m/s
  int currentWaypoint = 0;

  void ModuleAwake() override;
  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override { KV_FIELDS(interval, speed); }
  void OnLoaded(Loader& loader) override;

 private:
  void Advance();
  Routine Display();
};

/// The one guide of a flight: an emitter that runs along the waypoints, as far as the last but one.
class PathDisplayer : public Component {
 public:
  static inline Ref<PathDisplayer> instance;

  float speed = 100;  ///< m/s
  std::vector<Ref<Object>> path;
  Ref<ParticleSystem> particleSystem;
  bool active = false;
  float currentDistance = 0;  ///< m, the length of this leg
  float elapsedDistance = 0;  ///< m
  int currentWaypoint = 0;
  Quat rot1, rot2;
  Ref<Object> wp1, wp2;

  static void InitPath(std::vector<Ref<Object>> waypoints);
  static void Show(Object* startTransform, int startWaypoint, float metresPerSecond);
  static void Stop();

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void StartLeg(Object* from);
};

}  // namespace kv
