/*
 * Lands the test pilot's aircraft on a runway or, for a helicopter, at a point. An aeroplane goes
 * through three stages in turn: joining the final approach, flying it down to the touch, and
 * braking to a stop; a stage that fails ends the landing. Each stage is a steering function that
 * FlyUntil calls once a frame, and the geometry they share comes from Approach.
 */
#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "kvtool/pilot/test_pilot.h"

namespace kv::tool {
namespace {

constexpr float kPatternSpeed = 1.25f;  // Times the approach speed.
constexpr float kFinalSeconds = 60;
constexpr float kHalfWidth = 15;  // m either side of the centre line that count as on the runway
constexpr float kStopped = 0.2f;  // m/s

/// A runway's own measures: along its centre line from the threshold, and up from its surface.
struct Approach {
  // Members are set in the order of their declaration, so length must stay ahead of gradient and
  // aim, which use it. At 40 m/s the aim is 80 m in on a 1000 m runway, but 60 m on one of 500 m.
  // A strip without a glide slope gets 3 degrees.
  Approach(const Strip& runway, float speed)
      : strip(runway),
        bearing(BearingOf(strip.end - strip.start)),
        length(Length(Horizontal(strip.end - strip.start))),
        gradient((strip.end.y - strip.start.y) / length),
        aim(std::min(2 * speed, 0.12f * length)),
        slope(std::tan((strip.glideSlope > 0 ? strip.glideSlope : 3) * kDegreesToRadians)),
        finalLength(kFinalSeconds * speed) {}

  // Negative before the threshold, which is why the code below uses -along as the distance still
  // to go. Aside is positive to the right of the landing direction.
  float Along(Vec3 position) const { return Dot(position - strip.start, DirectionOf(bearing)); }
  float Aside(Vec3 position) const { return Dot(position - strip.start, DirectionOf(bearing + 90)); }
  float SurfaceAt(float along) const { return strip.start.y + gradient * along; }
  // A height for the wheels. On a level runway with a 3 degree slope and the aim at 80 m, it is
  // about 130 m up at 2400 m before the threshold.
  float GlidePathAt(float along) const { return SurfaceAt(aim) + slope * (aim - along); }

  const Strip& strip;
  float bearing;
  float length;
  float gradient;
  float aim;  ///< Where the glide path meets the runway.
  float slope;
  float finalLength;
};

}  // namespace

bool TestPilot::Land(const Strip& strip, float limit) {
  if (aircraft_->isHelicopter) return LandAt(Lerp(strip.start, strip.end, 0.1f), limit);
  // Each of the first two stages gets the whole limit for itself.
  if (!JoinFinal(strip, limit) || !FlyFinal(strip, limit) || !Stop(strip)) return false;
  const Approach approach(strip, ApproachSpeed());
  const Vec3 position = State().position;
  // Coming to rest isn't enough: it has to be on the runway, between its ends.
  return std::abs(approach.Aside(position)) < kHalfWidth && approach.Along(position) > 0 &&
         approach.Along(position) < approach.length;
}

/// Flies downwind, unless it is already on the way in, until there is room to slow down and to descend.
bool TestPilot::JoinFinal(const Strip& strip, float limit) {
  const Approach approach(strip, ApproachSpeed());
  const float speed = kPatternSpeed * ApproachSpeed();
  // A turn at 27 degrees of bank has the radius v² / (g tan 27°), so 2.3 radii leave room for the
  // half circle back, with some to spare. At 50 m/s that is about 1150 m.
  const float spacing = 2.3f * Square(speed) / (bake::kGravity * std::tan(27 * kDegreesToRadians));
  // Fixed before the loop, on the side where the aircraft is now, so that crossing the centre line
  // doesn't swap sides.
  const Vec3 abeam =
      strip.start + DirectionOf(approach.bearing + 90) * spacing * Sign(approach.Aside(State().position));
  return FlyUntil(
      [&] {
        const FlightState state = State();
        const float along = approach.Along(state.position);
        const float remaining =
            Length(Horizontal(state.position - strip.start)) + std::max(along + approach.finalLength, 0.0f);
        const float height = approach.GlidePathAt(-approach.finalLength);
        Steer({TrackAlong(abeam, approach.bearing + 180), height,
               std::min(speed + std::max(remaining - 3 * approach.finalLength, 0.0f) / 150, figures_.cruiseSpeed)});
        // The distance needed to slow down at 1 m/s²: from 70 to 50 m/s, (4900 - 2500) / 2 = 1200
        // m.
        const float slowing = std::max(Square(state.speed) - Square(speed), 0.0f) / 2;
        const bool inbound = std::abs(DeltaAngle(state.track, approach.bearing)) < 25 &&
                             std::abs(approach.Aside(state.position)) < -0.15f * along;
        // One that is already inbound needs a tenth of the final length, as it has no turn to
        // make.
        const float room = -along - slowing - (inbound ? 0.1f : 1) * approach.finalLength;
        return room > 0 && state.position.y < approach.GlidePathAt(along + slowing) + (inbound ? -0.06f * along : 20);
      },
      limit);
}

bool TestPilot::FlyFinal(const Strip& strip, float limit) {
  constexpr float kFlareSeconds = 3;
  constexpr float kTouchdownSink = 0.7f;  // m/s
  const Approach approach(strip, ApproachSpeed());
  // The height on entry is held until the glide path comes down to it, so the aircraft doesn't
  // climb to meet the path.
  const float level = State().position.y;
  return FlyUntil(
      [&] {
        const FlightState state = State();
        const float along = approach.Along(state.position);
        const float track = TrackAlong(strip.start, approach.bearing);
        const float glidePath = approach.GlidePathAt(along) + aircraft_->groundPosition.y;
        const float beyond = Length(Horizontal(state.position - strip.start)) - 1.5f * approach.finalLength;
        if (beyond < 0) setup = Setup::Landing;
        // The corridor widens with distance: 60 m either side at the threshold, 300 m at 2400 m
        // out.
        const bool aligned = std::abs(DeltaAngle(state.track, approach.bearing)) < 20 &&
                             std::abs(approach.Aside(state.position)) < 60 - 0.1f * along;
        const float speed = std::min(ApproachSpeed() * (aligned ? 1 : kPatternSpeed) + std::max(beyond, 0.0f) / 150,
                                     figures_.cruiseSpeed);
        if (!aligned || level < glidePath - 5) {
          Steer({track, std::min(level, glidePath), speed});
          return state.touching;
        }

        // Follows the slope and corrects the height error: at 40 m/s on 3 degrees the sink is 2.1
        // m/s, and being 5 m high adds 1.1.
        const float descent = -approach.slope * state.speed + 0.22f * (glidePath - state.position.y);
        const float above = state.position.y - aircraft_->groundPosition.y - approach.SurfaceAt(along);
        // The sink allowed shrinks with height, to 0.7 m/s at the surface. The larger of the two
        // rates wins, so from a sink of 2.1 m/s the flare takes over about 4.2 m up.
        const float flare = approach.gradient * state.speed - kTouchdownSink - above / kFlareSeconds;
        SteerAeroplane({track, state.position.y, speed, std::max(descent, flare)}, state);
        if (flare > descent && along > -approach.aim && approach.gradient < 0.03f) harness_.controls.throttle = 0;
        SetSwitches(state);
        // Passing the far end also ends this stage; Land then checks the place.
        return state.touching || along > approach.length;
      },
      limit);
}

bool TestPilot::Stop(const Strip& strip, float limit) {
  return FlyUntil(
      [&] {
        SteerOnGround(TrackAlong(strip.start, BearingOf(strip.end - strip.start)), 0);
        return State().speed < kStopped;
      },
      limit);
}

bool TestPilot::LandAt(Vec3 point, float limit) {
  constexpr float kHoverHeight = 15;  // m
  if (!FlyTo(point + kUp * 3.0f * kHoverHeight, 0, 80, limit)) return false;
  setup = Setup::Landing;
  return FlyUntil(
      [&] {
        const FlightState state = State();
        // It comes down inside a cone, and the last metres gently.
        const float miss = Length(Horizontal(point - state.position));
        // Aims for 15 m when 9 m or more away, 7 m at 5 m, and a little below the point when
        // closer than 1.5 m, so that it does settle.
        SteerHover(point + kUp * std::min(2 * miss - 3, kHoverHeight));
        if (state.touching && miss < 3) harness_.controls = {.throttle = 0.0f};
        return state.speed < kStopped && state.touching && harness_.controls.throttle == 0;
      },
      limit);
}

}  // namespace kv::tool
