/*
 * Gives the rigid body its centre of mass as the marker's offset, turned into the body's own axes.
 */
#include "aircraft/kv_aircraft_markers.h"

#include "engine/physics/rigid_body.h"

namespace kv {

void KVCenterOfGravity::Initialize(RigidBody* airplaneRigidbody) const {
  const Object& body = *airplaneRigidbody->Owner();
  airplaneRigidbody->centerOfMass = body.InverseTransformDirection(myTransform->Position() - body.Position());
}

}  // namespace kv
