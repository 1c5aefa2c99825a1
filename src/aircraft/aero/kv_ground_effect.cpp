/*
 * Casts a ray from the middle of a wing panel and turns the distance to the ground into
 * multipliers for the panel's lift and drag. KVWing asks for them in its fixed step; StartCustom
 * has to come first, as it sets the layers and makes the axis a unit vector.
 */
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
                                                 float& clMultiplier, float& cdMultiplier) {
  // Set first, so that both early returns leave lift and drag unchanged.
  clMultiplier = 1;
  cdMultiplier = 1;
  if (aircraft && aircraft->instrumentsManager->altitudeToTerrain > Wingspan) return;
  rootChordWiseCenter = (PointD + PointA) / 2.0f;
  tipChordWiseCenter = (PointC + PointB) / 2.0f;
  center = (rootChordWiseCenter + tipChordWiseCenter) / 2.0f;
  averageChord = (Distance(PointB, PointC) + Distance(PointA, PointD)) / 2;
  castDirection = Owner()->Rotation() * RayCastAxis;
  ray = {center, Normalized(castDirection)};
  const auto hit = Physics::Raycast(ray.origin, ray.direction, Wingspan, RayCastLayers);
  if (!hit) return;
  hitInfo = *hit;

  // Ground that doesn't face the panel counts as farther away.
  castDirectionDotNormal = -Dot(castDirection, hit->normal);
  castDirectionDotNormalClamped = Clamp01(castDirectionDotNormal);
  heightVsChord = InverseLerp(0, averageChord, hit->distance);
  heightVsSpan = InverseLerp(0, Wingspan, hit->distance);
  // With level ground 0.8 m below a 2 m chord, heightVsChord and clLookUp are both 0.4. Ground
  // that slopes to a dot of 0.5 raises clLookUp to 0.7, nearer the far end of the curve.
  clLookUp = 1 - (1 - heightVsChord) * castDirectionDotNormalClamped;
  cdLookUp = 1 - (1 - heightVsSpan) * castDirectionDotNormalClamped;
  clMultiplier = CLHeightVsChord.Evaluate(clLookUp);
  cdMultiplier = CDHeightVsSpan.Evaluate(cdLookUp);
}

void KVGroundEffect::AddKeys() {
  // A curve that already has keys is kept.
  if (CLHeightVsChord.IsEmpty()) CLHeightVsChord = {{0, 1.6f}, {0.4f, 1.2f}, {1, 1}};
  if (CDHeightVsSpan.IsEmpty()) CDHeightVsSpan = {{0, 0.2f}, {0.4f, 0.8f}, {1, 1}};
}

}  // namespace kv
