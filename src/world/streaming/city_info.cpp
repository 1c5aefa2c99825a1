#include "world/streaming/city_info.h"

#include "engine/physics/collider.h"

namespace kv {

void CityInfo::OnCreate() {
  // Measured at once, before any item has streamed in and before the world is first re-centred.
  cityBounds = {Vec3(0), Vec3(0)};
  for (const Collider* collider : Owner()->GetAllInChildren<Collider>()) {
    const bool meshed =
        dynamic_cast<const MeshCollider*>(collider) || dynamic_cast<const HeightfieldCollider*>(collider);
    if (!meshed || !collider->IsEnabled()) continue;
    const Bounds bounds = collider->WorldBounds();
    if (!bounds.IsEmpty())
      cityBounds.Include(Bounds{bounds.min - Owner()->Position(), bounds.max - Owner()->Position()});
  }
}

}  // namespace kv
