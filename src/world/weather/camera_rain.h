#pragma once

#include "engine/scene/component.h"

namespace kv {

class CanvasGroup;
class ParticleSystem;
class SkyAnimation;

/// Holds the rain's emitters in front of the camera, leaning with the wind.
class CameraRain : public Component {
 public:
  Vec3 offset{0, 12, 15};      ///< m
  Vec2 rotationBounds{0, 45};  ///< degrees of lean
  Vec2 windBounds{0, 100};
  bool Started = false;

  void Initialize(Object* camera);

  void Describe(Fields& fields) override { KV_FIELDS(offset, rotationBounds, windBounds); }
  void OnFixedStep() override;

 private:
  Vec3 Lean() const;
  void BlowParticles(Vec3 cameraVelocity);

  Ref<Object> CamTransform;
  Ref<SkyAnimation> skyAnimation;
  std::vector<Ref<ParticleSystem>> emitters_;
  Vec3 lastCameraPosition_{0};
  Vec3 airflow_{0};  ///< m/s
};

/// Keeps the splashes on the ground below the camera, while there is ground near enough.
class WaterRipple : public Component {
 public:
  float interval = 0.2f;       ///< s
  float VerticalDistance = 5;  ///< m
  bool Started = false;

  void Initialize(Object* camera);

  void Describe(Fields& fields) override { KV_FIELDS(interval, VerticalDistance); }
  void OnUpdate() override;

 private:
  float elapsedTime = 0;
  float sleepInterval = 0;
  Ref<Object> source;
  LayerMask layerMask;
};

/// Fades its object's `CanvasGroup` as night falls, because drops on the screen have no light of their own.
class DimAtNight : public Component {
 public:
  float nightAlpha = 0.35f;

  void Describe(Fields& fields) override { KV_FIELDS(nightAlpha); }
  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<CanvasGroup> group_;
};

}  // namespace kv
