/*
 * Casts a ray down from just above the aircraft's centre and lays the shadow where it meets the
 * ground, turned to the heading. StartCustom has to run before the first update, as it sets the
 * layers that the ray can hit.
 */
#include "aircraft/presentation/kv_aircraft_shadow.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"

namespace kv {
namespace {

constexpr float kRayStartHeight = 10;  // m
constexpr float kRayLength = 100000;   // m
constexpr float kShadowLift = 0.05f;   // m

}  // namespace

void KVAircraftShadow::Describe(Fields& fields) { KV_FIELDS(aircraft); }

void KVAircraftShadow::StartCustom() { terrainMask = LayerMask::Of({"KV_GROUND"}); }

void KVAircraftShadow::UpdateCustom() {
  if (!aircraft || aircraft->isPlayer || !aircraft->shadowTransform) return;
  const Vec3 start = aircraft->airplaneCenter->Position() + kUp * kRayStartHeight;
  const auto hit = Physics::Raycast(start, kDown, kRayLength, terrainMask);
  if (!hit) return;
  terrainHit = *hit;
  const float heading = aircraft->instrumentsManager->GetHeadingDegrees();
  // The small lift keeps the shadow from flickering against the terrain. Only the heading is
  // applied, so bank and pitch don't tilt it.
  aircraft->shadowTransform->SetPose(hit->point + kUp * kShadowLift, AngleAxis(heading, kUp));
}

}  // namespace kv
