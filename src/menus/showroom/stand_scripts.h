#pragma once

// The small components of the showroom's sets and of its aircraft.

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class Sky;

/// Keeps the showroom aircraft's lights on, and its landing light on at night.
class SwitchAircraftLightsAutomatic : public Component {
 public:
  Ref<KVAircraft> kvaircraft;
  Ref<Sky> sky;
  bool Started = false;
  float timer = 0;  ///< s since the sky was last asked

  void StartCustom(KVAircraft* aircraft);
  void OnUpdate() override;

 private:
  void FollowNight() const;
};

/// Something below a stand that keeps its distance from the aircraft, whether that is a trainer or a jumbo.
class StandFitting : public Component {
 public:
  /// From the aircraft, along the scene's axes: this many of its diagonals, and then this many metres.
  Vec3 diagonals;
  Vec3 metres;
  /// It grows with an aircraft whose diagonal is longer than this, m; 0 never grows.
  float growsFrom = 0;

  void Fit(Vec3 aircraftSpot, float diagonal) const;
  void Describe(Fields& fields) override { KV_FIELDS(diagonals, metres, growsFrom); }
};

/// Slides scenery that repeats, so that whatever hangs still above it seems to travel for ever.
class EndlessScenery : public Component {
 public:
  Vec3 velocity;     ///< m/s
  float period = 1;  ///< m after which it repeats, along x and along z

  void Describe(Fields& fields) override { KV_FIELDS(velocity, period); }
  void OnUpdate() override;
};

}  // namespace kv
