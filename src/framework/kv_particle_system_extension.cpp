/*
 * Changes a particle system's settings in place. Speeds, sizes and rates go through
 * SetCurveConstants, and the overloads with one number pass it twice. A null particle system is
 * ignored by every setter.
 */
#include "framework/kv_particle_system_extension.h"

#include <algorithm>

namespace kv {

// Works on a copy, so the caller must store the result; anything else the range holds is kept. The
// order of the two numbers does not matter: 5 and 2 give 2 to 5. Nearly equal numbers both become
// the first, which leaves no tiny range.
ValueRange KVParticleSystemExtension::SetCurveConstants(ValueRange curve, float constant1, float constant2) {
  const bool constant = Approximately(constant1, constant2);
  curve.minimum = constant ? constant1 : std::min(constant1, constant2);
  curve.maximum = constant ? constant1 : std::max(constant1, constant2);
  return curve;
}

void KVParticleSystemExtension::SetStartSpeed(ParticleSystem* particleSystem, float speed) {
  SetStartSpeed(particleSystem, speed, speed);
}

void KVParticleSystemExtension::SetStartSpeed(ParticleSystem* particleSystem, float speed1, float speed2) {
  if (particleSystem) particleSystem->startSpeed = SetCurveConstants(particleSystem->startSpeed, speed1, speed2);
}

void KVParticleSystemExtension::Set3DStartSize(ParticleSystem* particleSystem, float startSizeX1, float startSizeX2,
                                               float startSizeY1, float startSizeY2, float startSizeZ1,
                                               float startSizeZ2) {
  if (!particleSystem) return;
  // Stays on afterwards, as no setter here turns it off.
  particleSystem->startSize3D = true;
  // The axes are independent: X can be constant with 1 and 1 while Y varies with 2 and 4.
  particleSystem->startSizeX = SetCurveConstants(particleSystem->startSizeX, startSizeX1, startSizeX2);
  particleSystem->startSizeY = SetCurveConstants(particleSystem->startSizeY, startSizeY1, startSizeY2);
  particleSystem->startSizeZ = SetCurveConstants(particleSystem->startSizeZ, startSizeZ1, startSizeZ2);
}

void KVParticleSystemExtension::SetLooping(ParticleSystem* particleSystem, bool loop) {
  if (particleSystem) particleSystem->looping = loop;
}

void KVParticleSystemExtension::SetPlayOnAwake(ParticleSystem* particleSystem, bool playOnAwake) {
  if (particleSystem) particleSystem->playOnAwake = playOnAwake;
}

void KVParticleSystemExtension::SetEmissionEnabled(ParticleSystem* particleSystem, bool enable) {
  // The rate is left alone, so switching the emission back on resumes with the old one.
  if (particleSystem) particleSystem->emissionEnabled = enable;
}

void KVParticleSystemExtension::SetEmissionRateOverTime(ParticleSystem* particleSystem, float particlesPerSecond) {
  SetEmissionRateOverTime(particleSystem, particlesPerSecond, particlesPerSecond);
}

void KVParticleSystemExtension::SetEmissionRateOverTime(ParticleSystem* particleSystem, float particlesPerSecond1,
                                                        float particlesPerSecond2) {
  if (!particleSystem) return;
  // Even a rate of 0 switches the emission on. To change the rate and keep it off, call
  // SetEmissionEnabled afterwards.
  particleSystem->emissionEnabled = true;
  particleSystem->rateOverTime =
      SetCurveConstants(particleSystem->rateOverTime, particlesPerSecond1, particlesPerSecond2);
}

}  // namespace kv
