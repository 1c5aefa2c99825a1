#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Marks a mount in an aircraft template; the camera rig offers one view for each.
class KVAircraftCamera : public Component {
 public:
  std::string cameraName;
  float cameraFOV = 60;  ///< degrees
  bool isCockpit = false;

  void Describe(Fields& fields) override { KV_FIELDS(cameraName, cameraFOV, isCockpit); }
};

}  // namespace kv
