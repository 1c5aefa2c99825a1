/*
 * Flies a mission by looking at the type of its current step and choosing a manoeuvre for it. Fly
 * loops over the steps, and FlyStep hands each to a sortie, a flight through a gate, a landing, a
 * stay near a point or a wanted instrument reading. Most of these end in Keep, which steers
 * without end until the interrupt that Fly installs sees the mission move on or finish. Speed,
 * clearance and bank come from the mission file's advice and carry over between steps, as do the
 * pilot's setup and rolling_.
 */
#include "kvtool/missions/mission_pilot.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "kvtool/pilot/sorties.h"
#include "missions/mission.h"
#include "missions/steps/input_module.h"
#include "missions/steps/landing_modules.h"
#include "missions/steps/position_checks.h"
#include "missions/steps/waypoint_module.h"
#include "session/game_manager.h"
#include "world/streaming/city_index.h"

namespace kv::tool {
namespace {

constexpr float kTaxiSpeed = 8;        // m/s
constexpr float kTaxiGateHeight = 10;  // m above the ground, at most
constexpr float kKmh = 1 / 3.6f;       // m/s
constexpr float kMph = KVConversions::MphToKmh * kKmh;

// Takes off the world's offset, so that the result can be compared with flight positions and the
// runways of the city index.
Vec3 PlaceOf(const Module& step) { return step.Owner()->Position() - GameManager::WorldOffset(); }

/// A value that meets the check with `margin` to spare.
float Aim(const InputModule& check, float margin) {
  using enum InputModule::Operator;
  switch (check.conditionalOperator) {
    // The middle of the range, whatever the margin: 100 to 200 gives 150.
    case Between: return (check.minValue + check.maxValue) / 2;
    case Equal: return check.value;
    case Less:
    case LessOrEqual: return check.value - margin;
    default: return check.value + margin;
  }
}

}  // namespace

MissionPilot::MissionPilot(Harness& harness, const bake::MissionFile& file)
    : harness_(harness), file_(file), pilot_(harness), isHelicopter_(Harness::Aircraft()->isHelicopter) {}

bool MissionPilot::Fly(float limit) {
  // At 60 frames a second, a limit of 900 s allows 54000 frames from now.
  const Mission& mission = *Mission::Instance;
  // Counted in frames, since the mission's own clock stands still in a pause.
  const int64_t lastFrame = Time::Frame() + RoundToInt(limit / harness_.FrameSeconds());
  const auto isOver = [&] {
    return mission.IsWon() || mission.HasFailed() || Harness::Aircraft()->destroyed || Time::Frame() > lastFrame ||
           (stopWhen && stopWhen());
  };
  // The frame after each FlyStep keeps the game moving even when a step's manoeuvre returns at
  // once.
  for (int begun = -1; !isOver(); harness_.Frame()) {
    const Module& step = *mission.CurrentModule();
    if (std::exchange(begun, mission.index) != begun) {
      ReadAdvice();
      if (onStep) onStep(step);
    }
    // Lets a manoeuvre break off as soon as the mission goes to another step. It refers to locals
    // of Fly, and so is cleared before Fly returns.
    pilot_.interrupt = [&] { return mission.index != begun || isOver(); };
    FlyStep(step);
  }
  pilot_.interrupt = nullptr;
  pilot_.LetGo();
  return mission.IsWon();
}

// Goes through the advice from the first step up to the current one, so that advice on steps the
// mission passed without a stop counts too. A missing key keeps the value before it: with speed
// 200 at step 1 and 150 at step 3, step 4 is flown at 150. The file's steps have to be in the
// order of their objects.
void MissionPilot::ReadAdvice() {
  const Mission& mission = *Mission::Instance;
  for (size_t written = 0; written < file_.steps.size(); ++written) {
    const Data& advice = file_.steps[written]["pilot"];
    if (!advice.IsMap()) continue;
    const Data& name = file_.steps[written]["name"];
    const Object* step = mission.Owner()->Find(name.IsText() ? name.AsText() : fmt::format("Step {}", written + 1));
    if (step->SiblingIndex() > mission.CurrentModule()->Owner()->SiblingIndex()) break;
    // The file gives km/h and speed_ is in m/s, so 180 becomes 50; the fallback is turned back
    // into km/h first.
    speed_ = advice["speed"].AsFloat(speed_ / kKmh) * kKmh;
    pilot_.clearance = advice["clearance"].AsFloat(pilot_.clearance);
    pilot_.steepestBank = advice["bank"].AsFloat(pilot_.steepestBank);
  }
}

void MissionPilot::FlyStep(const Module& step) {
  const FlightState state = pilot_.State();
  anchor_ = state.position;
  // What CarryOn holds unless the step changes it: the present heading and height, at the advised
  // speed.
  course_ = {state.heading, state.position.y, speed_};
  // Once off the ground, the take-off setup is dropped and the course leads 100 m higher.
  if (pilot_.setup == TestPilot::Setup::TakeOff && !IsOnGround()) {
    pilot_.setup = TestPilot::Setup::Clean;
    course_.height += 100;
  }

  if (FlySortie(harness_, pilot_, step)) return;
  if (dynamic_cast<const WaypointModule*>(&step)) return FlyThrough(PlaceOf(step));
  if (dynamic_cast<const LandingModule*>(&step) || dynamic_cast<const LostPeopleModule*>(&step)) return Land(step);
  if (const auto* check = dynamic_cast<const InputModule*>(&step)) return Obey(*check);
  if (const auto* area = dynamic_cast<const CheckArea*>(&step)) return StayNear(PlaceOf(step), area->radius);
  if (const auto* wait = dynamic_cast<const WaitForPermissionModule*>(&step)) {
    return StayNear(PlaceOf(step), wait->maxDistance);
  }
  if (dynamic_cast<const CheckDistanceFromWaypoint*>(&step)) {
    const std::optional<Strip> runway = NextRunway();
    // A waypoint nearer to the runway's start than the runway is long counts as the landing
    // itself. With a runway of 2000 m, one 300 m away means landing and one 2500 m away is flown
    // through.
    const bool toRunway = runway && Distance(runway->start, PlaceOf(step)) < Distance(runway->start, runway->end);
    return toRunway ? Land(step) : FlyThrough(PlaceOf(step));
  }
  // Height of the terrain below, taken once as the step begins and not followed afterwards.
  const float ground = state.position.y - state.height;
  if (const auto* over = dynamic_cast<const FlyOverModule*>(&step)) {
    // A minimum of 1000 ft asks for about 345 m above that ground, and never for less than the
    // present height. A maximum of 500 ft, below, allows about 107 m.
    course_.height = std::max(course_.height, ground + over->minAltitude * KVConversions::FeetToMeters + 40);
  } else if (const auto* under = dynamic_cast<const FlyUnderModule*>(&step)) {
    course_.height = std::min(course_.height, ground + 0.7f * under->maxAltitude * KVConversions::FeetToMeters);
  }
  Keep([this] { CarryOn(); });
}

void MissionPilot::FlyThrough(Vec3 gate) {
  if (IsOnGround() && !isHelicopter_ && gate.y - GroundHeightAt(gate) < kTaxiGateHeight) {
    rolling_ = false;
    return Keep([&] { TaxiTowards(gate); });
  }
  // Returning early isn't giving up: while the step lasts, Fly calls FlyStep again.
  if (IsOnGround() && !pilot_.TakeOff()) return;
  float speed = speed_;
  const float clearance = pilot_.clearance;
  // In line with the runway it flies slowly in the landing setup, and without clearance, so that
  // it may come down low.
  if (IsOnFinal(gate)) {
    pilot_.setup = TestPilot::Setup::Landing;
    pilot_.clearance = 0;
    speed = 1.4f * pilot_.StallSpeed();
  } else if (speed_ == 0 || isHelicopter_) {
    pilot_.setup = TestPilot::Setup::Clean;
  }
  pilot_.FlyTo(gate, speed, isHelicopter_ ? 0 : 5);
  // ReadAdvice falls back on this value, so a 0 left here would last into later steps.
  pilot_.clearance = clearance;
}

void MissionPilot::Land(const Module& step) {
  rolling_ = false;
  std::optional<Strip> runway = NextRunway();
  if (isHelicopter_ || !runway) {
    constexpr float kOnThePad = 10;  // m
    // On the ground but more than 10 m from the place, it has to take off before it can land
    // there.
    if (IsOnGround() && Distance(anchor_, PlaceOf(step)) > kOnThePad && !pilot_.TakeOff()) return;
    if (!IsOnGround() && !pilot_.LandAt(PlaceOf(step))) return;
  } else if (IsOnGround()) {
    pilot_.Stop(*runway);
  } else {
    // An aircraft that is lined up but high comes straight down, since a glider gets no second try.
    const Vec3 way = Lerp(runway->start, runway->end, 0.05f) - anchor_;
    // Angle down to a point 5% along the runway: 300 m up and 2500 m away gives about 6.8 degrees.
    // It replaces a flatter glide slope, up to 9 degrees.
    const float slope = std::atan2(-way.y, Length(Horizontal(way))) * kRadiansToDegrees;
    if (IsOnFinal(anchor_)) runway->glideSlope = Clamp(slope, runway->glideSlope, 9);
    pilot_.Land(*runway);
  }
  Keep([this] { CarryOn(); });
}

void MissionPilot::StayNear(Vec3 point, float radius) {
  const bool onGround = point.y - GroundHeightAt(point) < 2;
  if (isHelicopter_ && !(onGround && IsOnGround())) {
    return Keep([&] { pilot_.SteerHover(point, {}, speed_); });
  }
  rolling_ = false;
  Keep([&] {
    const Vec3 way = Horizontal(point - pilot_.State().position);
    if (IsOnGround()) {
      if (isHelicopter_ || Length(way) < radius / 2) return CarryOn();
      return TaxiTowards(point);
    }
    // A circle at half the radius.
    pilot_.Steer({BearingOf(way) - 90 * Clamp(2 - 2 * Length(way) / radius, 0, 1.5f), point.y, speed_});
  });
}

void MissionPilot::Obey(const InputModule& check) {
  using enum InputModule::InputType;
  constexpr float kTakeOffPower = 0.8f;
  std::optional<float> throttle;
  bool needsFlight = false;
  switch (check.input) {
    case Throttle:
      throttle = Clamp01(Aim(check, 0.08f));
      rolling_ = throttle > kTakeOffPower;
      break;
    case Airspeed:
      // A speed of 0 would mean cruising speed, so a wish for none becomes 0.01.
      course_.speed = std::max(Aim(check, 10) * kMph, 0.01f);
      needsFlight = Aim(check, 10) > check.ReadValue();
      rolling_ = needsFlight;
      break;
    case Altitude:
      course_.height = Aim(check, 100) * KVConversions::FeetToMeters;
      needsFlight = true;
      break;
    case Heading: course_.track = Aim(check, 10); break;
    // Climb is asked for through height: more than 5 aims at 7 and puts the course 700 m higher,
    // while a negative aim lowers it.
    case RateOfClimb: course_.height += 100 * Aim(check, 2); break;
    case FlapPosition:
      pilot_.setup = Aim(check, 0.5f) > 1 ? TestPilot::Setup::Landing : TestPilot::Setup::Clean;
      // On the ground any flap step means take-off, so the landing speed below applies only in the
      // air.
      if (IsOnGround()) pilot_.setup = TestPilot::Setup::TakeOff;
      if (pilot_.setup == TestPilot::Setup::Landing) course_.speed = 1.6f * pilot_.StallSpeed();
      break;
    default: break;
  }
  if (needsFlight && IsOnGround() && !pilot_.TakeOff()) return;
  Keep([&] {
    CarryOn();
    // Has to follow CarryOn, which for one sets the throttle of a helicopter on the ground to 0.
    if (throttle) harness_.controls.throttle = throttle;
  });
}

void MissionPilot::TaxiTowards(Vec3 point) {
  const FlightState state = pilot_.State();
  const float bearing = BearingOf(point - state.position);
  pilot_.SteerOnGround(bearing, std::abs(DeltaAngle(state.heading, bearing)) < 12 ? kTaxiSpeed : kTaxiSpeed / 2);
}

// In the air a slow helicopter hovers where the step began. On the ground a plane brakes to a
// stop, unless rolling_ tells it to run on without a speed limit.
void MissionPilot::CarryOn() {
  if (!IsOnGround()) {
    if (isHelicopter_ && pilot_.State().speed < kTaxiSpeed) return pilot_.SteerHover(anchor_);
    return pilot_.Steer(course_);
  }
  if (isHelicopter_) {
    harness_.controls = {.throttle = 0.0f};
  } else {
    pilot_.SteerOnGround(course_.track, rolling_ ? kInfinity : 0);
  }
}

// The condition never comes true and there is no time limit, so only pilot_.interrupt ends this;
// call it only from within Fly. It returns after the manoeuvre, so `steer` may refer to the
// caller's locals.
void MissionPilot::Keep(const std::function<void()>& steer) {
  pilot_.FlyUntil(
      [&] {
        steer();
        return false;
      },
      kInfinity);
}

bool MissionPilot::IsOnGround() const {
  const FlightState state = pilot_.State();
  // An aircraft at rest within a metre of the ground counts even when no contact is reported.
  return state.touching || (std::abs(state.height) < 1 && state.speed < 1);
}

// Looks from the current step onwards for the first landing, then picks the runway whose point a
// tenth along its length is nearest to that step. A helicopter never gets one.
std::optional<Strip> MissionPilot::NextRunway() const {
  const Mission& mission = *Mission::Instance;
  const auto landing = std::find_if(mission.modules.begin() + mission.index, mission.modules.end(),
                                    [](const Module* step) { return dynamic_cast<const LandingModule*>(step); });
  if (isHelicopter_ || landing == mission.modules.end()) return std::nullopt;
  std::optional<Strip> nearest;
  const Vec3 place = PlaceOf(**landing);
  const auto miss = [&](const auto& runway) { return Distance(Lerp(runway.start, runway.end, 0.1f), place); };
  const auto city = CityIndex::Load(mission.city);
  for (const CityIndex::Airport& airport : city->airports) {
    for (const CityIndex::Runway& runway : airport.runways) {
      if (nearest && miss(*nearest) < miss(runway)) continue;
      nearest = {runway.start, runway.end, runway.glideSlope};
    }
  }
  return nearest;
}

bool MissionPilot::IsOnFinal(Vec3 point) const {
  constexpr float kFinalSeconds = 130;  // At the stalling speed.
  const std::optional<Strip> runway = NextRunway();
  if (!runway) return false;
  const Vec3 way = Horizontal(runway->start - point);
  // With a stalling speed of 25 m/s that is within 3250 m of the runway's start. Past the start,
  // the way points back and the angle rules it out.
  return Length(way) < kFinalSeconds * pilot_.StallSpeed() &&
         std::abs(DeltaAngle(BearingOf(way), BearingOf(runway->end - runway->start))) < 8;
}

}  // namespace kv::tool
