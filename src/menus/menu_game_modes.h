#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Puts the menu into the mode of its selected tab.
class MenuGameModes : public Component {
 public:
  void SetupGameMode();
};

}  // namespace kv
