#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace kv {

class KVAircraft;

/// Something that happened at a time of the flight.
struct KVReplayData {
  float time = 0;  ///< s
  std::vector<int> eventData;
};

/// Records where the player's aircraft has been, so that a revive can go back there.
class KVAircraftReplayManager {
 public:
  explicit KVAircraftReplayManager(KVAircraft* owner);

  /// In the world, over the flight's time.
  Curve positionX, positionY, positionZ;
  Curve rotationX, rotationY, rotationZ, rotationW;
  KVAircraft* const aircraft;
  /// The start, then 1 for each crash and 0 for each revive.
  std::vector<KVReplayData> crashData{{0, {0}}};

  void SaveAircraftState(Vec3 worldOffset);
  /// In the scene. Before the first sample, these two give the aircraft's present pose.
  Vec3 GetPositionAtTime(float time, Vec3 worldOffset) const;
  /// Not of unit length between samples.
  Quat GetRotationAtTime(float time) const;
};

}  // namespace kv
