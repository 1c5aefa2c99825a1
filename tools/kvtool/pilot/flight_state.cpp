/*
 * Reads an aircraft's motion and attitude into plain numbers for the pilot, and finds the
 * terrain's height by casting a ray.
 */
#include "kvtool/pilot/flight_state.h"

#include <algorithm>

#include "aircraft/flight_laws.h"
#include "aircraft/gear/kv_wheel_controller.h"
#include "aircraft/kv_aircraft.h"
#include "engine/physics/wheel_collider.h"
#include "session/game_manager.h"

namespace kv::tool {

FlightState FlightState::Of(const KVAircraft& aircraft) {
  const KVInstrumentsManager& instruments = *aircraft.instrumentsManager;
  FlightState state;
  state.position = aircraft.aircraftTransform->Position() - GameManager::WorldOffset();
  state.velocity = aircraft.aircraftRigidBody->Velocity();
  state.speed = Length(state.velocity);
  // Zero with the wheels on the ground: 102 - 2 - 100, for example.
  state.height = state.position.y - aircraft.groundPosition.y - instruments.terrainHit.point.y;
  state.heading = instruments.GetHeadingDegrees();
  // Almost at rest, the velocity has no useful direction.
  state.track = state.speed > 1 ? BearingOf(state.velocity) : state.heading;
  // The engine's angle grows nose down and wraps: 350 becomes -10, a pitch of 10.
  state.pitch = -DeltaAngle(0, aircraft.aircraftTransform->Angles().x);
  state.bank = instruments.GetBankDegreesSigned();
  // The 0.1 keeps a slight tremble at rest from reading as a vertical path.
  state.path = std::atan2(state.velocity.y, Length(Horizontal(state.velocity)) + 0.1f) * kRadiansToDegrees;
  state.touching =
      std::ranges::any_of(aircraft.wheels, [](const auto& wheel) { return wheel->myWheelCollider->IsGrounded(); });
  return state;
}

float GroundHeightAt(Vec3 world) {
  constexpr float kAboveEverything = 20000;  // m
  const Vec3 above = Horizontal(world + GameManager::WorldOffset()) + kUp * kAboveEverything;
  const auto hit = Physics::Raycast(above, kDown, 2 * kAboveEverything, LayerMask::Of({kGroundLayer}));
  return hit ? hit->point.y : 0;
}

}  // namespace kv::tool
