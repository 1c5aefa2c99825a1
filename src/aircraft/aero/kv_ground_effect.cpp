#include "aircraft/aero/kv_ground_effect.h"

#include "aircraft/flight_laws.h"
#include "aircraft/kv_aircraft.h"

namespace kv {

void KVGroundEffect::StartCustom(KVAircraft* owner) {
  aircraft = owner;
  RayCastLayers = LayerMask::Of({kGroundLayer});
  RayCastAxis = Normalized(RayCastAxis);
}

void KVGroundEffect::GetGroundEffectCoefficients(Vec3 PointA, Vec3 PointB, Vec3 PointC, Vec3 PointD,
                                                 float& clMultiplier, float& cdMultiplier) const {
  clMultiplier = 1;
  cdMultiplier = 1;
  if (aircraft && aircraft->instrumentsManager->altitudeToTerrain > Wingspan) return;
  const Vec3 center = (PointA + PointB + PointC + PointD) / 4.0f;
  const Vec3 castDirection = Owner()->Rotation() * RayCastAxis;
  const auto hit = Physics::Raycast(center, castDirection, Wingspan, RayCastLayers);
  if (!hit) return;

  // Ground that doesn't face the panel counts as farther away.
  const float facing = Clamp01(-Dot(castDirection, hit->normal));
  const auto lookUp = [&](float size) { return 1 - (1 - InverseLerp(0, size, hit->distance)) * facing; };
  const float averageChord = (Distance(PointB, PointC) + Distance(PointA, PointD)) / 2;
  clMultiplier = CLHeightVsChord.Evaluate(lookUp(averageChord));
  cdMultiplier = CDHeightVsSpan.Evaluate(lookUp(Wingspan));
}

void KVGroundEffect::AddKeys() {
  if (CLHeightVsChord.IsEmpty()) CLHeightVsChord = {{0, 1.6f}, {0.4f, 1.2f}, {1, 1}};
  if (CDHeightVsSpan.IsEmpty()) CDHeightVsSpan = {{0, 0.2f}, {0.4f, 0.8f}, {1, 1}};
}

}  // namespace kv
