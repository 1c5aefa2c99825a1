#pragma once

#include "aircraft/presentation/sound/kv_sound.h"

namespace kv {

/// A sound of an engine. Its curves run over the share of the highest RPM, and it is loudest along the axis of a cone.
class KVEngineSound : public KVSound {
 public:
  /// Degrees from the axis. Both 360 or both 0 mean no cone.
  float insideConeAngle = 0;
  float outsideConeAngle = 0;
  /// Turns the forward direction of `myTransform` into the cone's axis.
  Quat soundDirection;
  /// At the inner angle; from there the volume falls to 0 at the outer one.
  float outsideConeVolume = 0;
  /// On the axis; 0 means 1.
  float maximumVolume = 0;
  Ref<Object> myTransform;
  Ref<Object> cameraTransform;

  void StartCustom();
  /// On restarts it with a new clip.
  void PlaySound(bool turnOn);
  /// For a sound that follows no curve: starts it at `level` times the volume that content gave its source.
  void PlayAtLevel(float level);
  void UpdateCustom(float rpmRatio, float volume);
  float FindVolumeByAngle() const;

  void Describe(Fields& fields);

 private:
  float ownVolume_ = 1;
};

}  // namespace kv
