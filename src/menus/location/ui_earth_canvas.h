#pragma once

#include "engine/scene/component.h"

namespace kv {

class EarthCanvasWorldManager;

/// Turns the globe under the finger, lets it run on after release, and keeps it slowly spinning.
class UIEarthCanvas : public Component {
 public:
  /// The globe turns before its markers are placed.
  static constexpr int kOrder = -2;

  /// The drag since the baseline, as shares of the screen.
  float speedVertical = 0;
  float speedHorizontal = 0;
  /// Whole turns for a drag across the screen.
  float earthFactorX = 0.5f;
  float earthFactorY = 0.25f;
  bool startDrag = false;
  /// The pointer and the globe at the baseline.
  Vec2 firstPosition;
  Quat firstRotation;
  Ref<Object> earth;
  Ref<EarthCanvasWorldManager> earthCanvasWorldManager;
  Vec2 lastMousePosition;
  float accelerationTime = 0;  ///< s of movement since the baseline
  float stopCounter = 0;       ///< s without movement
  bool accelerating = false;
  float rotated = 0;  ///< degrees since the release
  Vec2 releaseAcceleration;
  /// The tap hit the globe and none of its markers.
  bool clickedBehind = false;

  void restart(const Vec3& eulerAngleInicial);
  void onInputBegin();
  void onInputEnd();
  void onClick() { clickedBehind = true; }

  void Describe(Fields& fields) override {
    KV_FIELDS(earthFactorX, earthFactorY);
    KV_OPERATIONS(onClick);
  }
  void OnStart() override { FindGlobe(); }
  void OnUpdate() override;

 private:
  void FindGlobe();
  void TakeBaseline();
  void FollowPointer();
  void RunOn();
  /// About the vertical by x and about the horizontal by y, each times its factor.
  void Turn(const Vec2& degrees) const;
};

}  // namespace kv
