#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;

/// One drop on the screen.
struct RaindropImage {
  float elapsed = 0;   ///< s, in its present phase
  float duration = 0;  ///< s
  Vec2 startScale{0};
  Vec2 scaleNormal{0};
  Vec2 startPosition{0};
  Ref<kv::Image> Image;
  bool InUse = false;
  bool FadeIn = false;
  bool FadeOut = false;
};

/// The pool of drops that land on the screen, slide and dry up. Sizes and places are canvas units.
struct RaindropManagement {
  /// The area that drops land in, around the middle.
  Vec2 ReferenceSize{1920, 1080};
  int MaxRaindrop = 0;
  float startAlpha = 1;
  Vec2 minScale{0};
  Vec2 maxScale{0};
  Vec2 gravityPower{0};
  float minDuration = 1;  ///< s
  float maxDuration = 1;  ///< s
  Vec2 moveVector{0};
  float dropsPerSecond = 0;
  float dropsDelay = 0;  ///< s
  std::vector<Ref<Image>> sourceImages;
  std::vector<RaindropImage> raindropPool;

  void Describe(Fields& fields);
  void InitializePool();
  void SetRate(float perSecond);
  /// Does nothing when it finds no free drop.
  void Spawn();
  /// True while any drop is in use.
  bool Update(float seconds, Vec3 cameraForward, Vec3 wind);

 private:
  void Advance(RaindropImage& drop, float seconds) const;
};

}  // namespace kv
