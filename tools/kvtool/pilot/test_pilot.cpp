// The pilot's hands: what it does in one frame. Its manoeuvres are in manoeuvres.cpp and landing.cpp.

#include "kvtool/pilot/test_pilot.h"

#include <algorithm>

#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/systems/kv_helicopter.h"
#include "bake/content.h"

namespace kv::tool {
namespace {

using bake::kGravity;

// Turns a wanted course, ground run or hover into stick, rudder, throttle, brake and key input for
// the next frame. The steering methods take one snapshot of the flight state and pass it down to
// small control loops, which write to the harness's controls. For an aeroplane the path runs from
// Steer through SteerAeroplane to the bank, path and speed loops, and a helicopter has a loop of
// its own. SetSwitches comes last and works flaps, gear and spoilers by key. Trims, the smoothed
// path, the held key and the terrain floor carry over between frames, so steering is meant to be
// called every frame.
constexpr float kSlowest = 1.3f;  // Times the stalling speed.

}  // namespace

bake::Performance ReadFigures(const std::string& id) {
  return bake::Performance::Read(bake::ReadContent("aircraft/" + id + ".json")["flight"], id);
}

TestPilot::TestPilot(Harness& harness) : harness_(harness), aircraft_(Harness::Aircraft()) {
  if (!aircraft_) throw HarnessError("there is no aircraft to fly");
  figures_ = ReadFigures(aircraft_->Owner()->Name());
  // A pull of 3 gives 43 degrees; the limits take over below about 1.2 and above about 6.1.
  steepestBank = Clamp(22 + 7 * figures_.handling.pull, 30, 65);
}

FlightState TestPilot::State() const { return FlightState::Of(*aircraft_); }

float TestPilot::StallSpeed() const { return figures_.StallSpeed(aircraft_->aircraftRigidBody->mass); }

float TestPilot::ApproachSpeed() const { return figures_.ApproachSpeed(aircraft_->aircraftRigidBody->mass); }

float TestPilot::TurningBank() const {
  // Short of the most, since the roll runs on a little past what it aims at.
  constexpr float kOvershoot = 1.5f;  // degrees
  return std::min(steepestBank, maxBank - kOvershoot);
}

float TestPilot::TurnRadius(float speed) const {
  if (aircraft_->isHelicopter) return 2 * speed;
  // Radius of a level turn, v² / (g tan bank): 100 m/s at 45 degrees needs about 1,020 m.
  return Square(speed) / (kGravity * std::tan(TurningBank() * kDegreesToRadians));
}

void TestPilot::LetGo() {
  harness_.controls = {.throttle = harness_.controls.throttle};
  // The exchange clears the pointer as it sends the release, so SetSwitches won't release the same
  // key again.
  if (keyDown_) Input::Feed(KeyEvent{std::exchange(keyDown_, nullptr), false});
}

void TestPilot::Steer(Course course) {
  const FlightState state = State();
  if (course.speed <= 0) course.speed = figures_.cruiseSpeed;
  // When the terrain floor replaces the height, the course's climb rate is dropped with it, since
  // it described the height that no longer counts.
  if (const float safe = SafeHeight(course.track, state); clearance > 0 && safe > course.height)
    course = {course.track, safe, course.speed};
  harness_.controls.brake = 0;
  if (aircraft_->isHelicopter) {
    // It slows down for a sharp turn, and for a climb that it could not make in time.
    const float aligned = 1 - InverseLerp(20, 90, std::abs(DeltaAngle(state.heading, course.track)));
    // Uses the floor that SafeHeight has just refreshed: 100 m below it leaves 0.55 of the speed,
    // 160 m below it a tenth.
    const float unhurried = 1 - 0.9f * InverseLerp(40, 160, clearance > 0 ? safeHeight_ - state.position.y : 0);
    SteerHelicopter(course.track, course.speed * aligned * unhurried,
                    course.climb + 0.5f * (course.height - state.position.y), state);
  } else {
    SteerAeroplane(course, state);
  }
  // Comes after the steering because SetSpeed may just have changed wantSpoilers_, which this acts
  // on.
  SetSwitches(state);
}

void TestPilot::SteerTowards(Vec3 point, float speed) {
  const FlightState state = State();
  const Vec3 way = point - state.position;
  // A steady slope to the point, finished a little early; far away, the plain height hold does better.
  const float seconds = Length(Horizontal(way)) / std::max(state.speed, 1.0f);
  // With 4 s to go and 40 m to climb, this adds 5 m/s to what the height error asks for. The floor
  // of 1.5 s keeps the rate finite on top of the point.
  Steer({BearingOf(way), point.y, speed, seconds < 8 ? way.y / std::max(seconds, 1.5f) / 2 : 0});
}

float TestPilot::TrackAlong(Vec3 point, float bearing) const {
  const FlightState state = State();
  const float aside = Dot(state.position - point, DirectionOf(bearing + 90));
  // The distance ahead at which the track aims to meet the line. In the air a slow roller gets
  // more room: a roll rate of 130 gives 8 s of flight, 26 gives 12 s. At 50 m/s and 8 s, being 100
  // m to the right turns the track 14 degrees left.
  const float lead = state.touching ? 15 + 2 * state.speed : state.speed * (7 + 130 / figures_.handling.rollRate);
  return bearing - std::atan2(aside, lead) * kRadiansToDegrees;
}

void TestPilot::SteerAeroplane(const Course& course, const FlightState& state) {
  const float stall = StallSpeed();
  const float turnGain = std::min(0.6f, 0.1f + figures_.handling.rollRate / 160);  // 1/s
  const float turnRate = turnGain * DeltaAngle(state.track, course.track) * kDegreesToRadians;
  // Low or slow, the bank is kept shallow.
  const float bankLimit =
      std::min({TurningBank(), 4 + state.height, Lerp(15, 75, InverseLerp(1.15f, 2.2f, state.speed / stall))});
  // The bank whose level turn gives the wanted rate: 12 degrees per second at 50 m/s takes about
  // 47 degrees. The limit then applies, which is at most 14 degrees at a height of 10 m.
  SetBank(Clamp(std::atan(turnRate * state.speed / kGravity) * kRadiansToDegrees, -bankLimit, bankLimit), state);

  // Speed that is nearly gone is not traded for height.
  const float steepest = Clamp(0.9f * (state.speed / stall - 1.15f), -0.05f, 0.1f + 0.035f * figures_.handling.pull);
  const float climb = course.climb + 0.22f * (course.height - state.position.y);
  // Below 1.15 times the stalling speed the upper limit turns negative, so the aircraft descends
  // to regain speed even when it is too low.
  SetPath(Clamp(climb, -0.2f * state.speed, steepest * state.speed), state);
  // The floor is 1.3 times the stalling speed when landing and about 1.5 times otherwise.
  SetSpeed(std::max(course.speed, stall * (setup == Setup::Landing ? kSlowest : 1.15f * kSlowest)), state);
  // Turns in the air are flown by bank alone; this also clears any rudder left from the ground
  // run.
  harness_.controls.rudder = 0;
}

void TestPilot::SetPitchRate(float degreesPerSecond, const FlightState& state) {
  const bake::Handling& handling = figures_.handling;
  // The lesser of the aircraft's own pitch rate and what its pull allows at this speed. A pull of
  // 3 at 99 m/s allows about 17 degrees per second. The added 1 avoids dividing by zero at a
  // standstill.
  const float atFullStick =
      std::min(handling.pitchRate, handling.pull * kGravity / (state.speed + 1) * kRadiansToDegrees);
  harness_.controls.elevator = Clamp(-degreesPerSecond / atFullStick, -1, 1);
}

void TestPilot::SetBank(float degrees, const FlightState& state) {
  // Roll response is taken to grow with speed, reaching the full roll rate at cruise. Below the
  // stalling speed it is held there, so the stick command stays bounded.
  const float atFullStick = figures_.handling.rollRate * std::max(state.speed, StallSpeed()) / figures_.cruiseSpeed;
  harness_.controls.aileron = Clamp(2 * DeltaAngle(state.bank, degrees) / atFullStick, -1, 1);
}

void TestPilot::SetRudder(float deflection) {
  constexpr float kDeadZone = 0.11f;  // Of the HUD's slider.
  constexpr float kNegligible = 0.015f;
  // A small but real demand is lifted to the edge of the dead zone, or it would do nothing: 0.05
  // becomes 0.11, while 0.01 becomes 0.
  harness_.controls.rudder =
      std::abs(deflection) < kNegligible ? 0 : Sign(deflection) * Clamp(std::abs(deflection), kDeadZone, 1);
}

void TestPilot::SetPath(float climb, const FlightState& state) {
  constexpr float kSmoothing = 0.25f;  // s
  // If the previous frame didn't come through here, the smoothed path and trim are stale and would
  // kick the stick, so both start afresh.
  if (std::exchange(lastPathFrame_, Time::Frame()) < Time::Frame() - 1) {
    smoothedPath_ = state.path;
    pitchTrim_ = 0;
  }
  smoothedPath_ = Lerp(smoothedPath_, state.path, Seconds() / kSmoothing);
  // The gap between the path and its smoothed copy serves as a filtered rate of change, which
  // damps the correction below.
  const float pathRate = (state.path - smoothedPath_) / kSmoothing;
  const float speed = std::max(state.speed, 10.0f);
  const float error = Clamp(std::asin(Clamp(climb / speed, -1, 1)) * kRadiansToDegrees - state.path, -5, 5);
  // The trim learns only close to the target, so a long climb or dive towards it doesn't wind it
  // up.
  if (std::abs(error) < 1.5f) pitchTrim_ = Clamp(pitchTrim_ + 0.25f * error * Seconds(), -2, 2);
  // Limited to 70 degrees because the tangent and the division by the cosine below grow without
  // bound towards 90.
  const float bank = Clamp(state.bank, -70, 70) * kDegreesToRadians;
  // The pitch rate that a level turn itself uses up: at 45 degrees and 50 m/s, about 8 degrees per
  // second.
  const float turning = kGravity / speed * std::tan(bank) * std::sin(bank) * kRadiansToDegrees;
  SetPitchRate((1.6f * error - 0.6f * pathRate + pitchTrim_) / std::cos(bank) + turning, state);
}

void TestPilot::SetSpeed(float speed, const FlightState& state) {
  const float error = speed - state.speed;
  if (std::abs(error) < 5) throttleTrim_ = Clamp01(throttleTrim_ + 0.02f * error * Seconds());
  harness_.controls.throttle = Clamp01(throttleTrim_ + 0.2f * error);
  // Spoilers open at more than 15 m/s too fast and close once the excess is under 3; in between
  // they stay as they are, so they don't flutter.
  if (error < -15) wantSpoilers_ = true;
  if (error > -3) wantSpoilers_ = false;
}

void TestPilot::SteerOnGround(float heading, float speed) {
  const FlightState state = State();
  const float turnAtFullRudder = (std::min(0.6f, 3 / (state.speed + 0.1f)) + 0.03f) * kRadiansToDegrees;
  Controls& controls = harness_.controls;
  SetRudder(DeltaAngle(state.heading, heading) / turnAtFullRudder);
  controls.throttle = speed > 0 ? Clamp01(0.1f + 0.15f * (speed - state.speed)) : 0;
  // For a wanted 10 m/s the throttle closes at about 10.7 and the brake comes on above 11.5,
  // leaving a band where it coasts.
  controls.brake = speed <= 0 || state.speed > speed + 1.5f ? 1 : 0;
  SetBank(0, state);
  // A taildragger that lowers its tail too early flies off again.
  const bool fast = state.speed > 0.75f * StallSpeed();
  const Vec3 normal = aircraft_->instrumentsManager->terrainHit.normal;
  // Positive uphill, since the normal then leans back against the heading.
  const float slope = -std::asin(Dot(normal, DirectionOf(state.heading))) * kRadiansToDegrees;
  SetPitchRate(3 * (slope + (fast ? 0 : -aircraft_->groundAngle.x) - state.pitch), state);
  wantSpoilers_ = speed <= 0 && state.speed > 10;
  SetSwitches(state);
}

void TestPilot::SteerHover(Vec3 point, Vec3 velocity, float speed) {
  const FlightState state = State();
  const Vec3 way = point + kUp * aircraft_->groundPosition.y - state.position;
  const float distance = Length(Horizontal(way));
  // Near the point the speed falls in proportion to distance, 3 m/s at 10 m. Beyond about 33 m the
  // root takes over, which matches a steady slowing of 1.5 m/s².
  const float closing = std::min({0.3f * distance, std::sqrt(3 * distance), speed > 0 ? speed : figures_.cruiseSpeed});
  const Vec3 wanted = Horizontal(velocity) + Normalized(Horizontal(way)) * closing;
  // It can't move sideways, so it turns to where it must go.
  const float heading = Length(wanted) > 0.25f ? BearingOf(wanted) : state.heading;
  // Only the part of the wanted velocity along the nose is flown, and never backwards: with the
  // point abeam it turns on the spot first.
  SteerHelicopter(heading, std::max(Dot(wanted, DirectionOf(state.heading)), 0.0f), velocity.y + 0.6f * way.y, state);
  SetSwitches(state);
}

void TestPilot::SteerHelicopter(float heading, float speed, float climb, const FlightState& state) {
  const KVHelicopter& model = *aircraft_->helicopter;
  Controls& controls = harness_.controls;
  controls.aileron = 0;
  SetRudder(DeltaAngle(state.heading, heading) / 35);
  const float forward = Dot(state.velocity, DirectionOf(state.heading));
  const float gearing = aircraft_->inputManager->useAccelerometer ? 2 : 1;
  controls.elevator = Clamp((speed + 3 * (speed - forward)) / model.MaxFowardForce, -1, 1) / gearing;
  climb = Clamp(climb, -6, 9);
  const float tiltLoss = -forward * std::sin(state.pitch * kDegreesToRadians);
  // Engine force as a share of its maximum: gravity, the climb and its error, plus what a nose
  // tilted down in forward flight takes away.
  controls.throttle = Clamp01((kGravity + climb + 2 * (climb - state.velocity.y) + tiltLoss) / model.maxEngineForce);
}

void TestPilot::SetSwitches(const FlightState& state) {
  // Runs before the pause is checked, so a key is let go at the next call rather than held for the
  // whole pause.
  if (keyDown_) Input::Feed(KeyEvent{std::exchange(keyDown_, nullptr), false});
  if (Time::Now() < nextKeyTime_) return;
  const KVInstrumentsManager& instruments = *aircraft_->instrumentsManager;
  const float margin = state.speed / std::max(StallSpeed(), 1.0f);

  const int flaps = instruments.GetFlapPosition();
  int wanted = setup == Setup::TakeOff || (flaps > 0 && margin < 1.45f) ? 1 : 0;
  // Once past the first detent, the flaps go on to full even if the speed rises again, so they
  // don't move back and forth around 1.9.
  if (setup == Setup::Landing) wanted = margin < 1.9f || flaps > 1 ? bake::kFlapDetents - 1 : 1;
  const KVLandingGear& gear = *aircraft_->landingGears.front();
  const bool gearUp = setup == Setup::Clean && state.height > 20;
  const bool gearCanMove = gear.landingGearState != KVLandingGear::KVLandingGearState::FIXED && !gear.animating;

  // One key at a time, in this order of priority; whatever still differs waits for a later call.
  if (!aircraft_->spoilers.empty() && aircraft_->spoilers.front()->isOpen != wantSpoilers_) {
    PressKey("P");
  } else if (gearCanMove && gear.closeState != gearUp && !instruments.isOnGround) {
    PressKey("G");
  } else if (!aircraft_->flaps.empty() && flaps != wanted) {
    PressKey(flaps < wanted ? "F" : "V");
  }
}

// The pointer is kept until the release, so the name must outlive the call, as the literals passed
// here do.
void TestPilot::PressKey(const char* name) {
  constexpr double kPause = 0.4;  // s
  Input::Feed(KeyEvent{name, true});
  keyDown_ = name;
  nextKeyTime_ = Time::Now() + kPause;
}

/// Looks along the present track and the wanted one, twice a second.
float TestPilot::SafeHeight(float track, const FlightState& state) {
  constexpr float kSureGradient = 0.05f;
  constexpr int kSeconds = 45;
  if (clearance <= 0 || Time::Now() < nextLookTime_) return safeHeight_;
  nextLookTime_ = Time::Now() + 0.5;
  // Starts from zero at each look, so the floor comes down again once a ridge is behind.
  safeHeight_ = 0;
  for (const float share : {0.0f, 0.5f, 1.0f}) {
    const Vec3 direction = DirectionOf(LerpAngle(state.track, track, share));
    // Steps widen with distance: every second up to 10, then 12, 14 and so on to 20, 23 and at
    // last 45.
    for (int second = 0; second <= kSeconds; second += 1 + second / 10) {
      const float distance = static_cast<float>(second) * std::max(state.speed, 10.0f);
      // Ground further off counts for less, as there is time to climb: 500 m high at 2,000 m
      // ahead, with 60 m of clearance, needs 460 m now.
      const float needed = GroundHeightAt(state.position + direction * distance) + clearance - kSureGradient * distance;
      safeHeight_ = std::max(safeHeight_, needed);
    }
  }
  return safeHeight_;
}

}  // namespace kv::tool
