#pragma once

#include "engine/render/renderer.h"

namespace kv {

/// Lays its material's picture on the ground where a ray from its object meets it: a painted shadow straight below, or
/// a lamp's pool of light ahead. The picture's top points the way that the object does.
class BlobShadowProjector : public Renderer {
 public:
  /// What the picture may fall on.
  LayerMask ground = LayerMask::All();
  /// One layer in place of `ground`, unless it is -1.
  int rayLayer = -1;
  /// Projects along the object's +z and not straight down.
  bool alongForward = false;
  /// Width and length, m; multiplied by the object's scale.
  Vec2 size{1};
  /// What each metre of the ray adds to the size, m.
  Vec2 spread;
  /// The picture has faded away at this distance, m.
  float range = 100;

  void Submit(DrawList& list) override;
  void Describe(Fields& fields) override;
};

}  // namespace kv
