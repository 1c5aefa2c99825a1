/*
 * Sorts an airframe contact with the ground layer by attitude, airspeed, closing speed and surface
 * tag, and answers with a wreck, a splash, a scrape or particles.
 */
#include "aircraft/kv_aircraft_collider.h"

#include "aircraft/flight_laws.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"

namespace kv {
namespace {

constexpr float kCreepingSpeed = 1;   // m/s
constexpr float kScrapingImpact = 1;  // m/s
constexpr float kFatalImpact = 10;    // m/s

}  // namespace

void KVAircraftCollider::StartCustom() { otherLayerToHit = Layers::Find(kGroundLayer); }

void KVAircraftCollider::CollisionHandle(const Object* otherObject, float impactForce, Vec3 worldPosition) {
  if (otherObject->Layer() != otherLayerToHit) return;
  const bool inverted = Angle(aircraft->aircraftTransform->Up(), kDown) < 90;
  // Upright and at 1 m/s or less, a contact has no effect at all; an inverted aircraft goes on at
  // any speed.
  if (!inverted && aircraft->instrumentsManager->GetAirspeedMS() <= kCreepingSpeed) return;
  // There is no return here, so a wrecking contact still gets its surface effects. At 5 m/s
  // upright there are only particles on paving or dirt; at 12 m/s the wreck comes first.
  if (impactForce > kFatalImpact || inverted) aircraft->CrashAirplane({}, true, false);

  const GroundKind ground = GroundKindOf(otherObject->Tag());
  if (ground == GroundKind::Water || ground == GroundKind::Snow) {
    waterspeedParticles.Play(worldPosition, false);
    if (aircraft->soundsManager) aircraft->soundsManager->PlaySplashSound();
    return;
  }
  if (impactForce <= kScrapingImpact && aircraft->soundsManager) aircraft->soundsManager->PlayFuselageScrapeSound();
  if (ground == GroundKind::Paved) concreteParticles.Play(worldPosition, false);
  if (ground == GroundKind::Dirt) dirtParticles.Play(worldPosition, false);
}

void KVAircraftCollider::Describe(Fields& fields) {
  KV_REQUIRED(aircraft);
  KV_FIELDS(waterspeedParticles, dirtParticles, concreteParticles);
}

}  // namespace kv
