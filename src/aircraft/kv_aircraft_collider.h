#pragma once

#include "aircraft/presentation/kv_particles_config.h"

namespace kv {

/// Beside a collider of the airframe: turns its contacts with the ground into crashes, sparks, dust and spray.
class KVAircraftCollider : public Component {
 public:
  int otherLayerToHit = -1;
  KVParticlesConfig waterspeedParticles;
  KVParticlesConfig dirtParticles;
  KVParticlesConfig concreteParticles;
  Ref<KVAircraft> aircraft;

  void StartCustom();
  /// `impactForce` is the closing speed along the contact's normal, in m/s.
  void CollisionHandle(const Object* otherObject, float impactForce, Vec3 worldPosition);

  void Describe(Fields& fields) override;
};

}  // namespace kv
