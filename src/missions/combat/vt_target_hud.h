#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;
class RectTransform;

/// The mark on the enemy that a missile would go for. Off screen, it waits at the edge.
class VTTargetHUD : public Component {
 public:
  /// The area that it stays in.
  Ref<RectTransform> screen;

  /// `targetPosition` is in the scene.
  void ToggleTarget(bool value, const Vec3& targetPosition);

  void Describe(Fields& fields) override { KV_REQUIRED(screen); }
  void OnCreate() override;

 private:
  Ref<Image> MyImg;
};

}  // namespace kv
