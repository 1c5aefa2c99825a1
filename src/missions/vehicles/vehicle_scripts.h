#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Spins the children named "Wheel...".
class VTBusWheels : public Component {
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::vector<Ref<Object>> WheelTransforms;
};

/// Rocks a boat: it sways and tilts to one side and the other, each time by a new amount.
class VTWave : public Component {
 public:
  float positionAmplitudeX = 0;    ///< m
  float positionAmplitudeZ = 0;    ///< m
  float minPositionIntensity = 0;  ///< m
  float rotationAmplitudeX = 0;    ///< degrees
  float rotationAmplitudeZ = 0;    ///< degrees
  float minRotationIntensity = 0;  ///< degrees

  void Describe(Fields& fields) override {
    KV_FIELDS(positionAmplitudeX, positionAmplitudeZ, minPositionIntensity, rotationAmplitudeX, rotationAmplitudeZ,
              minRotationIntensity);
  }
  void OnStart() override;
  void OnUpdate() override;

 private:
  /// Where one axis is heading.
  struct Swing {
    float sign = 1;
    float position = 0;
    float rotation = 0;
  };

  Swing Draw(float sign, float positionAmplitude, float rotationAmplitude) const;

  Swing x_;
  Swing z_;
  Vec3 correctedEuler;
};

/// Removes a short-lived effect.
class VTDestroyAfterTime : public Component {
 public:
  static constexpr float kSeconds = 5;

  void OnStart() override { Destroy(Owner(), kSeconds); }
};

}  // namespace kv
