#pragma once

#include "engine/scene/engine.h"

namespace kv {

/// Draws the enabled cameras into the open `Window`. It touches no graphics context until a frame is drawn.
class RenderSystem : public System {
 public:
  RenderSystem();
  ~RenderSystem() override;

  void Draw() override;
};

}  // namespace kv
