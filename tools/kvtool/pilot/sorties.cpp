#include "kvtool/pilot/sorties.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/physics/collider.h"
#include "missions/combat/enemy_group_module.h"
#include "missions/combat/escorting_module.h"
#include "missions/steps/input_module.h"
#include "missions/steps/landing_modules.h"
#include "missions/vehicles/vt_vehicle_landing.h"
#include "missions/vehicles/vt_way_point_follow.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

constexpr float kLimit = 900;  // s

Vec3 WorldPositionOf(const Component& component) { return component.Owner()->Position() - GameManager::WorldOffset(); }

/// The living enemy that takes the least flying and turning to reach; null when none is left.
const VTWayPointFollow* HandiestEnemy(const EnemyGroupModule& group, const TestPilot& pilot) {
  const FlightState state = pilot.State();
  const VTWayPointFollow* handiest = nullptr;
  float least = kInfinity;
  for (const VTWayPointFollow* enemy : group.enemies) {
    const Vec3 way = WorldPositionOf(*enemy) - state.position;
    const float turn = std::abs(DeltaAngle(state.track, BearingOf(way))) * kDegreesToRadians;
    const float effort = Length(way) + turn * pilot.TurnRadius(state.speed);
    if (enemy->IsDestroyed || effort >= least) continue;
    least = effort;
    handiest = enemy;
  }
  return handiest;
}

void Fight(Harness& harness, TestPilot& pilot, const EnemyGroupModule& group) {
  constexpr float kAboveBoats = 250;    // m
  constexpr float kAboveAircraft = 30;  // m; enough to pass over one that comes head on
  constexpr float kTrail = 450;         // m
  constexpr double kTapSeconds = 0.9;   // An unhurried thumb.
  const float slowest = 2 * pilot.StallSpeed();
  bool extending = false;
  double nextTap = 0;
  pilot.FlyUntil(
      [&] {
        const VTWayPointFollow* enemy = HandiestEnemy(group, pilot);
        if (!enemy) return true;
        const FlightState state = pilot.State();
        const Vec3 place = WorldPositionOf(*enemy);
        const float distance = Length(Horizontal(place - state.position));
        // A boat right below can't be aimed at, so the pilot flies on and makes another pass.
        extending = !group.flyingTargets && distance < (extending ? 5 : 2) * kAboveBoats;
        const float bearing = BearingOf(place - state.position);
        // Fast in a straight line, and slow in a turn, which would otherwise be wider than the enemy's.
        const float aligned = 1 - InverseLerp(10, 30, std::abs(DeltaAngle(state.track, bearing)));
        const float speed = std::min(enemy->Speed + aligned * (distance - kTrail) / 15, pilot.Figures().cruiseSpeed);
        pilot.Steer({extending ? state.track : bearing, place.y + (group.flyingTargets ? kAboveAircraft : kAboveBoats),
                     std::max(speed, slowest)});
        if (group.NearestTarget && Time::Now() >= nextTap) {
          nextTap = Time::Now() + kTapSeconds;
          harness.Tap("Buttons/Fire");
        }
        return false;
      },
      kLimit);
}

/// Holds a place behind the leader, to one side and a little above.
void Escort(TestPilot& pilot, const EscortingModule& step) {
  constexpr float kLookAhead = 5;  // s
  const VTWayPointFollow& leader = *step.target;
  const float trail = step.maxDistanceFromTarget / 5;
  pilot.FlyUntil(
      [&] {
        const FlightState state = pilot.State();
        const Vec3 forward = leader.Owner()->Forward();
        const Vec3 slot = WorldPositionOf(leader) + leader.Owner()->Rotation() * Vec3(-0.5f, 0.12f, -1) * trail;
        const Vec3 way = slot - state.position;
        const float behind = Dot(way, forward);
        // Having overshot a little, it flies on slowly and lets the leader pass.
        const float lead = kLookAhead * leader.Speed + Clamp(-behind, 0, trail);
        pilot.Steer({BearingOf(way + forward * lead), slot.y,
                     leader.Speed + Clamp(behind / 12, -0.2f * leader.Speed, 0.6f * leader.Speed),
                     forward.y * leader.Speed});
        return false;
      },
      kLimit);
}

/// Comes up from astern on a slope that ends on the deck, and goes round after a miss.
void LandOnVehicle(Harness& harness, TestPilot& pilot, const LandingOnVehicleModule& step) {
  constexpr float kSlope = 0.055f;
  constexpr float kSternClearance = 0.8f;  // m
  constexpr float kGoRoundSeconds = 45;
  const VTWayPointFollow& vehicle = *step.waypointFollow;
  const float deckLength = step.vtVehicleLanding->Get<BoxCollider>()->size.z;
  const float wheels = Harness::Aircraft()->groundPosition.y;
  bool goingRound = false;
  pilot.setup = TestPilot::Setup::Landing;
  pilot.clearance = 0;
  pilot.FlyUntil(
      [&] {
        const FlightState state = pilot.State();
        const Vec3 aim = WorldPositionOf(*step.vtVehicleLanding);
        const float heading = BearingOf(vehicle.Owner()->Forward());
        const float astern = Dot(aim - state.position, DirectionOf(heading));
        const float above = state.position.y - wheels - aim.y;
        if (state.touching && above > -1) {
          pilot.SteerOnGround(heading, 0);
          harness.controls.brake = 0;
          return false;
        }
        goingRound = astern < (goingRound ? kGoRoundSeconds * (state.speed - vehicle.Speed) : -0.7f * deckLength);
        if (goingRound) {
          pilot.Steer({heading + 180, aim.y + 100, 1.6f * pilot.StallSpeed()});
          return false;
        }
        const float closing = std::max(state.speed - vehicle.Speed, 0.0f);
        const bool overDeck = astern < deckLength / 5;
        const float height = aim.y + wheels + (overDeck ? 0 : kSternClearance) + kSlope * std::max(astern, 0.0f);
        const float speed = vehicle.Speed + Clamp(astern / 25, 2.5f, 15);
        pilot.Steer({pilot.TrackAlong(aim, heading), height, speed, -kSlope * closing - (overDeck ? 0.4f : 0)});
        return false;
      },
      kLimit);
}

/// Rolls to the right, or pulls up, for as long as the step asks for it.
bool FlyFigure(Harness& harness, TestPilot& pilot, const InputModule& step) {
  using enum InputModule::InputType;
  constexpr float kAerobaticRoll = 150;  // degrees a second
  constexpr float kSteepClimb = 10;      // m/s
  constexpr float kClimbPitch = 30;      // degrees
  const bool roll = (step.input == BankDegrees || step.input == BankDegreesSigned) &&
                    pilot.Figures().handling.rollRate >= kAerobaticRoll && pilot.maxBank >= 180;
  const bool zoom = step.input == RateOfClimb && step.value > kSteepClimb;
  if (!roll && !zoom) return false;
  pilot.FlyUntil(
      [&] {
        const FlightState state = pilot.State();
        harness.controls = {.elevator = roll ? 0 : Clamp((state.pitch - kClimbPitch) / 30, -0.5f, 0.5f),
                            .aileron = roll ? 0.6f : -state.bank / 90,
                            .throttle = 1};
        return false;
      },
      kLimit);
  return true;
}

}  // namespace

bool FlySortie(Harness& harness, TestPilot& pilot, const Module& step) {
  if (const auto* group = dynamic_cast<const EnemyGroupModule*>(&step)) {
    Fight(harness, pilot, *group);
  } else if (const auto* escort = dynamic_cast<const EscortingModule*>(&step)) {
    Escort(pilot, *escort);
  } else if (const auto* landing = dynamic_cast<const LandingOnVehicleModule*>(&step)) {
    LandOnVehicle(harness, pilot, *landing);
  } else {
    const auto* input = dynamic_cast<const InputModule*>(&step);
    return input && FlyFigure(harness, pilot, *input);
  }
  return true;
}

}  // namespace kv::tool
