/*
 * Plays and stops a particle effect whose instance is created from the prefab on the first Play
 * and reused afterwards. Without a prefab or a controller the calls do nothing visible, and a Stop
 * before the first Play is harmless.
 */
#include "aircraft/presentation/kv_particles_config.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/kv_particles_controller.h"
#include "engine/scene/template.h"
#include "framework/kv_particle_system_extension.h"

namespace kv {

void KVParticlesConfig::Describe(Fields& fields) {
  KV_FIELDS(looping, playOnAwake, renderSpace, zOffset, offset, particlePrefab, particlesController, myTransform,
            particleLocalScale, instantiatedParticleTransform, aircraft);
}

void KVParticlesConfig::Play(Vec3 worldPosition, bool isLight) {
  if (!instantiatedParticleTransform) {
    if (!particlePrefab) return;
    CreateInstance(isLight);
  }
  // The offset is given in the instance's own axes and turned into world space here, so it follows
  // the aircraft's attitude.
  const Vec3 shift = instantiatedParticleTransform->TransformDirection(offset + kForward * zOffset);
  if (particlesController) particlesController->Play(worldPosition + shift);
}

void KVParticlesConfig::Stop(StopBehaviour behaviour) {
  if (particlesController) particlesController->Stop(behaviour);
}

void KVParticlesConfig::CreateInstance(bool isLight) {
  Object* instance = Instantiate(*particlePrefab, myTransform);
  instance->SetLocalScale(particleLocalScale);
  instantiatedParticleTransform = instance;

  int order = 0;
  for (ParticleSystem* system : instance->GetAllInChildren<ParticleSystem>()) {
    // Effects other than lights are also entered in the aircraft's particle list. This is settled
    // at creation; isLight has no effect on later plays.
    if (!isLight && aircraft) aircraft->particles.emplace_back(system);
    // Gives the systems 1, 2, 3 and so on, so that their drawing order within the effect is fixed.
    system->sortingOrder = ++order;
    KVParticleSystemExtension::SetLooping(system, looping);
    KVParticleSystemExtension::SetPlayOnAwake(system, playOnAwake);
    system->alignment = renderSpace;
  }
  particlesController = instance->Get<KVParticlesController>();
}

}  // namespace kv
