#pragma once

#include "engine/audio/audio_source.h"
#include "missions/module.h"

namespace kv {

/// Fly within a radius of the step.
class WaypointModule : public Module {
 public:
  WaypointModule() : Module("Waypoint") {}

  float activationDistance = 80;  ///< m
  /// The objective marker draws no square for it.
  bool hideSquare = false;

  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override { KV_FIELDS(activationDistance, hideSquare); }
  void OnUpdate() override;
};

/// The rings below a waypoint: a bright one while it is the next target, a faint one shortly before, and a chime.
class WaypointGate : public Component {
 public:
  Ref<WaypointModule> waypoint;
  Ref<Object> next;
  Ref<Object> later;
  Ref<AudioSource> chime;

  void Describe(Fields& fields) override { KV_REQUIRED(waypoint, next, later, chime); }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  int shownForStep_ = -1;
};

}  // namespace kv
