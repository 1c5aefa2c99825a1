/*
 * Small helpers for the showroom: lights that follow the night, fittings placed to suit the
 * aircraft's size, and scenery that moves without end.
 */
#include "menus/showroom/stand_scripts.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/kv_aircraft_light.h"
#include "engine/environment/sky.h"

namespace kv {

void SwitchAircraftLightsAutomatic::StartCustom(KVAircraft* aircraft) {
  kvaircraft = aircraft;
  sky = Sky::Current();
  kvaircraft->instrumentsManager->SetLightState(KVAircraftLight::LightTypes::None, true);
  FollowNight();
  Started = true;
}

void SwitchAircraftLightsAutomatic::OnUpdate() {
  if (!Started) return;
  timer += Time::Delta();
  if (timer <= 1) return;
  timer = 0;
  FollowNight();
}

void SwitchAircraftLightsAutomatic::FollowNight() const {
  kvaircraft->instrumentsManager->SetLightState(KVAircraftLight::LightTypes::Landing, sky && sky->IsNight());
}

void StandFitting::Fit(Vec3 aircraftSpot, float diagonal) const {
  Owner()->SetPosition(aircraftSpot + diagonals * diagonal + metres);
  // With growsFrom at 20, a diagonal of 30 gives a scale of 1.5, and one of 10 stays at 1.
  if (growsFrom > 0) Owner()->SetLocalScale(Vec3(std::max(diagonal / growsFrom, 1.0f)));
}

void EndlessScenery::OnUpdate() {
  const Vec3 next = Owner()->LocalPosition() + velocity * Time::Delta();
  // The remainder keeps x and z within half a period of 0: with a period of 100, 51 becomes -49.
  Owner()->SetLocalPosition({std::remainder(next.x, period), next.y, std::remainder(next.z, period)});
}

}  // namespace kv
