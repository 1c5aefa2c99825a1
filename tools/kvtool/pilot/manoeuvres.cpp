/*
 * Flies the test pilot's basic manoeuvres: taking off, holding or settling on a course, and
 * reaching a point. Each one is a function that sets the controls and tells whether it is done,
 * run by FlyUntil, which owns the frame loop, the time limit and the reasons to give up.
 */
#include <algorithm>

#include "aircraft/aero/kv_flap.h"
#include "aircraft/kv_aircraft.h"
#include "kvtool/pilot/test_pilot.h"

namespace kv::tool {
namespace {

constexpr float kClimbOutHeight = 30;  // m
constexpr float kRotatedPitch = 9;     // degrees

}  // namespace

// Steers first and runs the frame after, so a function that returns true ends the loop with its
// last controls set but not yet flown. False means that time ran out, the aircraft was lost or the
// interrupt asked for it.
bool TestPilot::FlyUntil(const std::function<bool()>& steer, float limit) {
  for (float time = 0; time < limit; time += Seconds()) {
    if (!aircraft_ || aircraft_->destroyed || (interrupt && interrupt())) return false;
    if (steer()) return true;
    harness_.Frame();
  }
  return false;
}

bool TestPilot::TakeOff() {
  const FlightState start = State();
  const float level = start.position.y + kClimbOutHeight;
  setup = Setup::TakeOff;
  if (!aircraft_->isHelicopter && !RunAndRotate()) return false;
  const bool climbed = FlyUntil(
      [&] {
        const FlightState state = State();
        if (aircraft_->isHelicopter) {
          SteerHover(start.position + kUp * 2.0f * kClimbOutHeight);
        } else {
          // The target lies 100 m above the height that ends the climb, so the aircraft doesn't
          // start to level off before it gets there.
          SteerAeroplane({start.heading, level + 100, figures_.topSpeed}, state);
        }
        // From a runway on a mountainside, the ground may fall away first.
        return state.position.y > level || state.height > 2 * kClimbOutHeight;
      },
      120);
  setup = Setup::Clean;
  return climbed;
}

bool TestPilot::RunAndRotate() {
  const FlightState start = State();
  const auto setFlaps = [&] {
    SteerOnGround(start.heading, 0);
    const auto isSet = [](const auto& flap) {
      return flap->flapPosition == 1 && Approximately(flap->actualFlapAngle, flap->desiredFlapAngle);
    };
    // An aircraft already rolling when the run began can't wait for its flaps.
    return start.speed > 5 || std::ranges::all_of(aircraft_->flaps, isSet);
  };
  if (!FlyUntil(setFlaps, 30)) return false;

  const float rotationSpeed = figures_.RotationSpeed(aircraft_->aircraftRigidBody->mass);
  // It rests with its nose up, so the tail is lifted to a pitch of 3 degrees for the run.
  const bool taildragger = aircraft_->groundAngle.x < -3;
  return FlyUntil(
      [&] {
        const FlightState state = State();
        SteerOnGround(TrackAlong(start.position, start.heading), kInfinity);
        if (state.speed > rotationSpeed || !state.touching) {
          // The pitch aimed at follows the path but stays between -1 and 12 degrees. With a path
          // of 1 and a pitch of 5, the rate is 2.5 * (9 + 1 - 5) = 12.5.
          const float slope = Clamp(state.path, -10, 3);
          SetPitchRate(2.5f * (kRotatedPitch + slope - state.pitch), state);
        } else if (taildragger) {
          SetPitchRate(2.5f * (3 - state.pitch), state);
        }
        // Updated while a wheel touches, so it keeps the distance of the last contact.
        if (state.touching) takeOffRun_ = Length(Horizontal(state.position - start.position));
        return state.height > 2 && state.speed > rotationSpeed;
      },
      180);
}

bool TestPilot::Hold(const Course& course, float seconds) {
  // Timed here and not by FlyUntil's limit, because reaching that limit would count as failure.
  const double end = Time::Now() + seconds;
  return FlyUntil(
      [&] {
        Steer(course);
        return Time::Now() >= end;
      },
      kInfinity);
}

bool TestPilot::Establish(const Course& course, float limit) {
  constexpr float kSettled = 3;  // s
  const float speed = course.speed > 0 ? course.speed : figures_.cruiseSpeed;
  float steady = 0;
  return FlyUntil(
      [&] {
        Steer(course);
        const FlightState state = State();
        const bool there = std::abs(DeltaAngle(state.track, course.track)) < 1 && std::abs(state.bank) < 1 &&
                           std::abs(state.position.y - course.height) < 4 && std::abs(state.velocity.y) < 0.5f &&
                           std::abs(state.speed - speed) < 1;
        // One frame outside the tolerances starts the count again.
        steady = there ? steady + Seconds() : 0;
        return steady > kSettled;
      },
      limit);
}

bool TestPilot::FlyTo(Vec3 point, float speed, float radius, float limit) {
  bool extending = false;
  return FlyUntil(
      [&] {
        const FlightState state = State();
        const Vec3 way = Horizontal(point - state.position);
        const float turn = TurnRadius(state.speed);
        // The centre of the turning circle on the point's side, seen from the aircraft. A point
        // well inside that circle can't be reached by turning, only circled.
        const Vec3 pivot = DirectionOf(state.track + 90 * Sign(DeltaAngle(state.track, BearingOf(way)))) * turn;
        // Two thresholds keep it from wavering: with a turn of 500 m and a radius of 80 m, it
        // starts to fly straight on below 370 m and turns back at 750 m.
        extending = !aircraft_->isHelicopter && Distance(way, pivot) < (extending ? 1.5f * turn : 0.9f * turn - radius);
        if (extending) {
          Steer({state.track, point.y, speed});
        } else if (aircraft_->isHelicopter) {
          // Slows down as it nears: 28 m/s at 100 m, 12 at 20 m.
          SteerTowards(point, std::min(speed > 0 ? speed : figures_.cruiseSpeed, 8 + Length(way) / 5));
        } else {
          SteerTowards(point, speed);
        }
        // Measured over the ground, so the height may still be off.
        return Length(way) < radius;
      },
      limit);
}

}  // namespace kv::tool
