#pragma once

#include "engine/scene/component.h"

namespace kv {

/// A service vehicle that an `AirportLifeManager` drives along its lanes.
class TaxiRouteTruck : public Component {
 public:
  Ref<Object> transform;
  /// It has been placed on a lane.
  bool active = false;
  /// In the manager's frame.
  Vec3 currentDestination;
  int currentEdge = 0;
  float lastDistance = 0;
  int nextEdge = 0;
  int nextDirection = 1;
  /// +1 from the lane's start to its end, -1 the other way.
  int direction = 1;
  bool hasNextDestination = false;
  float approachDistance = 5;            // m
  float normalizedApproachDistance = 5;  // m
  float speed = 10;                      // m/s
  double wakeUpTime = 0;                 // s

  void Init() { transform = Owner(); }
  float ApproachDistance() const { return hasNextDestination ? approachDistance : normalizedApproachDistance; }
  void Sleep(float seconds) { wakeUpTime = Time::Now() + static_cast<double>(seconds); }
  bool Awoken() const { return Time::Now() > wakeUpTime; }

  void Describe(Fields& fields) override {
    KV_FIELDS(hasNextDestination, approachDistance, normalizedApproachDistance, speed);
  }
};

}  // namespace kv
