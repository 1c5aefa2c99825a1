#pragma once

#include "engine/scene/component.h"

namespace kv {

/// The menu's showroom, which puts the chosen aircraft on one of its stands.
class MenuSpawnController : public Component {
 public:
  /// Raised whenever a stand is applied; true only for the hangar.
  Event<bool> sceneChange;
};

}  // namespace kv
