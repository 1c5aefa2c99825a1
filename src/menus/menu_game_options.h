#pragma once

#include "engine/scene/component.h"

namespace kv {

/// The options panel.
class MenuGameOptions : public Component {
 public:
  void StartCustom();
};

}  // namespace kv
