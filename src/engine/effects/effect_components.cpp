/*
 * Passes the module's component types to the registration template in one call, as a single list.
 */
#include "engine/effects/effect_components.h"

#include "engine/effects/animator.h"
#include "engine/effects/blob_shadow_projector.h"
#include "engine/effects/particle_system.h"

namespace kv {

void RegisterEffectComponents() { RegisterComponents<Animator, BlobShadowProjector, ParticleSystem>(); }

}  // namespace kv
