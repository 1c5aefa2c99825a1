#pragma once

#include "engine/effects/particle_system.h"

namespace kv {

/// Setters for effects that change at run time. Two equal values give a constant, two different ones a random range.
class KVParticleSystemExtension {
 public:
  KVParticleSystemExtension() = delete;

  static ValueRange SetCurveConstants(ValueRange curve, float constant1, float constant2);
  static void SetStartSpeed(ParticleSystem* particleSystem, float speed);
  static void SetStartSpeed(ParticleSystem* particleSystem, float speed1, float speed2);
  static void Set3DStartSize(ParticleSystem* particleSystem, float startSizeX1, float startSizeX2, float startSizeY1,
                             float startSizeY2, float startSizeZ1, float startSizeZ2);
  static void SetLooping(ParticleSystem* particleSystem, bool loop);
  static void SetPlayOnAwake(ParticleSystem* particleSystem, bool playOnAwake);
  static void SetEmissionEnabled(ParticleSystem* particleSystem, bool enable);
  /// These two also switch the emission on.
  static void SetEmissionRateOverTime(ParticleSystem* particleSystem, float particlesPerSecond);
  static void SetEmissionRateOverTime(ParticleSystem* particleSystem, float particlesPerSecond1,
                                      float particlesPerSecond2);
};

}  // namespace kv
