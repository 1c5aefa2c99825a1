/*
 * Drives an afterburner's flame from the RPM ratio that KVEngine passes in: for ratios of 0 to 1
 * the speed creeps toward a target of 1 to 3, and at a tenth or less the size drops to zero.
 */
#include "aircraft/engines/jet_engine_manager.h"

#include "framework/kv_particle_system_extension.h"

namespace kv {

void JetEngineManager::UpdateCustom(float throttle) {
  constexpr float kSpeedStep = 0.05f;  // A frame; it never settles, which makes the flame flicker.
  constexpr float kLitThrottle = 0.1f;
  speedHasToBe = 2 * throttle + 1;
  // Going from 1 to 3 takes about 40 frames.
  speed += speed < speedHasToBe ? kSpeedStep : -kSpeedStep;
  const float size = throttle > kLitThrottle ? constantValue : 0;
  KVParticleSystemExtension::Set3DStartSize(burnerParticleSystem, size, size, size, size, size, size);
  KVParticleSystemExtension::SetStartSpeed(burnerParticleSystem, -speed);
}

void JetEngineManager::Describe(Fields& fields) {
  KV_REQUIRED(burnerParticleSystem);
  KV_FIELDS(speed, constantValue);
}

}  // namespace kv
