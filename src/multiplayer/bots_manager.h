#pragma once

#include "engine/scene/component.h"

namespace kv {

/// The flight scene's place for computer-flown traffic. The game runs none, in any mode.
class BotsManager : public Component {
 public:
  /// Called once the city's airports are loaded.
  void StartCustom() {}
};

}  // namespace kv
