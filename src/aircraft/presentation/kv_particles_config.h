#pragma once

#include "engine/effects/particle_system.h"

namespace kv {

class KVAircraft;
class KVParticlesController;

/// One visual effect of an aircraft part. Its template is instantiated at the first play and then kept.
struct KVParticlesConfig {
  /// These three are applied to every system of the instance.
  bool looping = false;
  bool playOnAwake = false;
  ParticleAlignment renderSpace = ParticleAlignment::View;
  /// How far along the instance's forward axis from the requested position it plays, m.
  float zOffset = 0;
  /// A further shift in the instance's frame, such as from a wing panel's middle to its tip, m.
  Vec3 offset;
  /// Without it the record does nothing.
  Asset<Template> particlePrefab;
  Ref<KVParticlesController> particlesController;
  /// The instance's parent.
  Ref<Object> myTransform;
  Vec3 particleLocalScale{1};
  Ref<Object> instantiatedParticleTransform;
  Ref<KVAircraft> aircraft;

  bool HasTemplate() const { return particlePrefab != nullptr; }
  /// The particles of a light stay with the aircraft, so they are left out of its list for world shifts.
  void Play(Vec3 worldPosition, bool isLight);
  void Stop(StopBehaviour behaviour);

  void Describe(Fields& fields);

 private:
  void CreateInstance(bool isLight);
};

}  // namespace kv
