#pragma once

#include "engine/scene/component.h"

namespace kv {

class Camera;

/// Shows what a camera sees in this object's `RawImage`, one texel to a pixel on any screen. The camera is
/// switched on and off with it, and so never draws on the screen itself.
class CameraPicture : public Component {
 public:
  Ref<Camera> camera;

  void Describe(Fields& fields) override;
  void OnLateUpdate() override;
  void OnDisable() override;
};

}  // namespace kv
