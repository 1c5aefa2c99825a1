/*
 * Runs one aircraft through a fixed sequence of manoeuvres with the test pilot and collects
 * figures and faults. Fly boards the aircraft, chooses the aeroplane's or the helicopter's
 * sequence and ends with random inputs in a second flight. The manoeuvres share the harness, the
 * pilot and the aircraft, and start from where the one before left off, so their order matters.
 * Expect notes a figure and carries on when it is out of bounds, while Require throws and so skips
 * the rest; Fly turns that into a fault and still returns the figures so far.
 */
#include "kvtool/fleet/flight_card.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/core/random.h"
#include "session/game_manager.h"
#include "world/streaming/city_index.h"

namespace kv::tool {
namespace {

/// Half the player's rate: enough for everything but the items that name their own.
constexpr int kFramesPerSecond = 30;
constexpr float kHeight = 1000;  // m
constexpr float kAutopilotSeconds = 240;
constexpr const char* kCity = "saintmartin";
constexpr const char* kAirport = "TNCM";

CityIndex City() { return CityIndex::Load(kCity).value(); }

// Tests a square around the origin, not a circle, and ignores height: with a half size of 100,
// (90, 5000, -90) is inside and (100, 0, 0) is not.
bool IsInside(Vec3 point, float halfSize) { return std::max(std::abs(point.x), std::abs(point.z)) < halfSize; }

bool IsHelicopter(const std::string& id) { return ReadFigures(id).handling.name == "helicopter"; }

}  // namespace

FlightCard::FlightCard(std::string id, float payload)
    : id_(std::move(id)), payload_(payload), harness_({.framesPerSecond = kFramesPerSecond}) {}

void FlightCard::Board() {
  GameManager::MenuConfigs.Payload = payload_;
  harness_.controls = {};
  // Runway 28 leads out over the sea, and Runway 10 in from it.
  harness_.StartFlight(
      {.aircraft = id_, .city = kCity, .airport = kAirport, .spawn = IsHelicopter(id_) ? "Helipad" : "Runway 28"});
  aircraft_ = Harness::Aircraft();
  // Each boarding makes a new pilot, so what was set on the old one, such as the interrupt from
  // Fly, is gone in the second flight.
  pilot_.emplace(harness_);
  // Steep turns keep a heavy aircraft at cruising speed inside the area.
  pilot_->steepestBank = std::max(pilot_->steepestBank, 55.0f);
}

Data FlightCard::Fly() {
  try {
    Board();
    // Set after Board, which makes the pilot. The limit is read once here, so the check doesn't
    // load the city index each time.
    pilot_->interrupt = [limit = City().flyableHalfSize] { return !IsInside(GameManager::AircraftPosition(), limit); };
    Stand();
    if (aircraft_->isHelicopter) {
      FlyHelicopter();
    } else {
      FlyAeroplane();
    }
    ShakeTheControls();
  } catch (const HarnessError& failure) {
    faults_.emplace_back(failure.what());
  }
  // Comes after the catch, so the harness's errors are counted even when a manoeuvre ended the
  // card early.
  Expect("errors", static_cast<float>(harness_.Errors()), 0, 0);
  figures_["faults"] = faults_;
  return figures_;
}

void FlightCard::FlyAeroplane() {
  PushBack();
  RunStraight();
  TakeOff();
  FindTopSpeed();
  FlyHandsOff();
  Roll();
  for (const int framesPerSecond : {20, 60, 144}) FlyAutopilotTurn(framesPerSecond);
  Land();
}

void FlightCard::FlyHelicopter() {
  Hover();
  FlyAutopilotLeg();
  LandOnPad();
}

void FlightCard::Stand() {
  harness_.controls = {.throttle = 0.0f, .brake = 1.0f};
  // Two seconds to settle, so that settling doesn't count as drift over the 30 that follow.
  harness_.Run(2);
  const Vec3 parked = pilot_->State().position;
  harness_.Run(30);
  Expect("drift_m", Distance(pilot_->State().position, parked), 0, 0.1f);
}

void FlightCard::PushBack() {
  const FlightState start = pilot_->State();
  float tip = 0;
  const auto watch = [&](const std::function<bool(const FlightState&)>& done) {
    // The tip is sampled before done is asked, so the final frame counts, and it is kept over both
    // phases, the push and the braking.
    return pilot_->FlyUntil(
        [&] {
          const FlightState state = pilot_->State();
          tip = std::max({tip, std::abs(state.pitch - start.pitch), std::abs(state.bank)});
          return done(state);
        },
        30);
  };
  harness_.controls.brake = 0;
  Input::Feed(KeyEvent{"T", true});
  Require(watch([&](const FlightState& state) { return Distance(state.position, start.position) > 12; }),
          "pushing back");
  Input::Feed(KeyEvent{"T", false});
  harness_.controls.brake = 1;
  Require(watch([](const FlightState& state) { return state.speed < 0.05f; }), "stopping after the push-back");
  Expect("push_back_tip_deg", tip, 0, 3);
}

void FlightCard::RunStraight() {
  constexpr float kRun = 60;  // m
  const FlightState start = pilot_->State();
  harness_.controls = {.throttle = 1.0f};
  // Ends at 60 m or above 70% of stalling speed, whichever comes first, to stay below flying
  // speed: with a stall at 50 m/s the run is over at 35.
  Require(pilot_->FlyUntil(
              [&] {
                return Distance(pilot_->State().position, start.position) > kRun ||
                       pilot_->State().speed > 0.7f * pilot_->StallSpeed();
              },
              60),
          "running straight");
  Expect("straight_run_swing_deg", std::abs(DeltaAngle(start.heading, pilot_->State().heading)), 0, 1);
  Require(pilot_->Stop({start.position, start.position + DirectionOf(start.heading)}), "stopping");
}

void FlightCard::TakeOff() {
  Require(pilot_->TakeOff(), "taking off");
  // The figure is for a full load; a lighter aircraft only has to do no worse.
  const float published = pilot_->Figures().takeOffDistance;
  // With 2000 m published, the run must lie between 1500 and 2500 m at a payload of 1, and between
  // 0 and 2500 m otherwise.
  Expect("take_off_m", pilot_->TakeOffRun(), payload_ == 1 ? 0.75f * published : 0, 1.25f * published);
}

void FlightCard::FindTopSpeed() {
  constexpr float kInterval = 5;  // s
  constexpr float kLongest = 90;  // s
  const float published = pilot_->Figures().topSpeed;
  LineUp(kLongest * published + pilot_->TurnRadius(published));
  const float track = pilot_->State().track;
  float before = 0;
  // Stops once 5 s add no more than 0.1 m/s, or after 18 intervals, which make 90 s. With before
  // at 0, the speed the aircraft already has lets the first interval run.
  for (int interval = 0; kInterval * static_cast<float>(interval) < kLongest && pilot_->State().speed - before > 0.1f;
       ++interval) {
    before = pilot_->State().speed;
    // Twice the published speed is asked for, so the pilot has no reason to ease off at the
    // published figure.
    Require(pilot_->Hold({track, kHeight, 2 * published}, kInterval), "flying at top speed");
  }
  const float toKmh = KVConversions::MetersPerSecondToKMH;
  Expect("top_speed_kmh", pilot_->State().speed * toKmh, 0.9f * published * toKmh, 1.1f * published * toKmh);
}

void FlightCard::FlyHandsOff() {
  LineUp(90 * pilot_->Figures().cruiseSpeed);
  pilot_->LetGo();
  float bank = 0;
  float height = 0;
  // The condition ends by the clock itself, so FlyUntil gets no limit of its own. Bank and height
  // keep their worst values, not their last.
  const double end = Time::Now() + 60;
  Require(pilot_->FlyUntil(
              [&] {
                bank = std::max(bank, std::abs(pilot_->State().bank));
                height = std::max(height, std::abs(pilot_->State().position.y - kHeight));
                return Time::Now() > end;
              },
              kInfinity),
          "flying hands off");
  Expect("hands_off_bank_deg", bank, 0, 5);
  Expect("hands_off_height_change_m", height, 0, kHeight / 2);
}

void FlightCard::Roll() {
  Require(pilot_->Establish({pilot_->State().track, kHeight}), "levelling off");
  pilot_->LetGo();
  harness_.controls.aileron = 1;
  float rate = 0;
  Require(pilot_->FlyUntil(
              [&] {
                const Vec3 spin = aircraft_->aircraftRigidBody->AngularVelocity();
                // The part of the spin about the aircraft's forward axis, negated so that rolling
                // towards a positive bank counts as positive. The peak is kept, not the mean.
                rate = std::max(rate, -Dot(spin, aircraft_->aircraftTransform->Forward()) * kRadiansToDegrees);
                return pilot_->State().bank > 45;
              },
              20),
          "rolling");
  const bake::Handling& handling = pilot_->Figures().handling;
  Expect("roll_deg_s", rate, handling.leastRollRate, handling.mostRollRate);
}

void FlightCard::FlyAutopilotTurn(int framesPerSecond) {
  // Seen from its start, the leg ends this far to the right of its first heading.
  constexpr float kMeanTurn = 68;  // degrees
  // The end of the leg lies along the diagonal that LineUp picks: for 45 it starts on track -23
  // and turns to 67. At 200 m/s it asks for 0.93 * 240 * 200 = 44640 m, less than the distance
  // flown because of the turn.
  LineUp(0.93f * kAutopilotSeconds * pilot_->Figures().cruiseSpeed, kMeanTurn);
  const float heading = pilot_->State().heading + 90;
  const float speed = pilot_->Figures().cruiseSpeed;
  harness_.SetFramesPerSecond(framesPerSecond);
  SetAutopilot(true, heading);
  float heightError = 0;
  float speedError = 0;
  const double end = Time::Now() + kAutopilotSeconds;
  Require(pilot_->FlyUntil(
              [&] {
                // Height and speed are judged by their worst error, the turn included, but heading
                // only at the end.
                heightError = std::max(heightError, std::abs(pilot_->State().position.y - kHeight));
                speedError = std::max(speedError, std::abs(pilot_->State().speed - speed));
                return Time::Now() > end;
              },
              kInfinity),
          "turning on autopilot");
  const std::string name = fmt::format("autopilot_{}_fps_", framesPerSecond);
  Expect(name + "height_m", heightError, 0, 30);
  Expect(name + "speed_kmh", speedError * KVConversions::MetersPerSecondToKMH, 0, 10);
  Expect(name + "heading_deg", std::abs(DeltaAngle(pilot_->State().heading, heading)), 0, 5);
  SetAutopilot(false, 0);
  harness_.SetFramesPerSecond(kFramesPerSecond);
}

void FlightCard::Land() {
  const CityIndex city = City();
  // The runway is a reference into city, which therefore has to stay in a local.
  const auto& runway = *std::ranges::find(city.FindAirport(kAirport)->runways, "10", &CityIndex::Runway::name);
  Require(pilot_->Land({runway.start, runway.end, runway.glideSlope}), "landing");
  Expect("landing_stop_m", Length(Horizontal(pilot_->State().position - runway.start)), 0,
         Distance(runway.start, runway.end));
}

void FlightCard::Hover() {
  const Vec3 point = pilot_->State().position + kUp * 40.0f;
  Require(pilot_->TakeOff(), "lifting off");
  float error = 0;
  // The first 15 s are for reaching the point; the error is the worst of the 30 s after them.
  const double settled = Time::Now() + 15;
  Require(pilot_->FlyUntil(
              [&] {
                pilot_->SteerHover(point - kUp * aircraft_->groundPosition.y);
                if (Time::Now() > settled) error = std::max(error, Distance(pilot_->State().position, point));
                return Time::Now() > settled + 30;
              },
              kInfinity),
          "hovering");
  Expect("hover_error_m", error, 0, 1);
}

void FlightCard::FlyAutopilotLeg() {
  constexpr float kHeading = 250;
  // Starting on 190 leaves the autopilot a turn of 60 degrees. Only the state after 120 s is
  // judged, not the way there.
  Require(pilot_->Establish({kHeading - 60, kHeight, 20}), "climbing");
  SetAutopilot(true, kHeading);
  harness_.Run(120);
  const FlightState state = pilot_->State();
  Expect("autopilot_height_m", std::abs(state.position.y - kHeight), 0, 30);
  Expect("autopilot_speed_kmh",
         std::abs(state.speed - pilot_->Figures().cruiseSpeed) * KVConversions::MetersPerSecondToKMH, 0, 10);
  Expect("autopilot_heading_deg", std::abs(DeltaAngle(state.heading, kHeading)), 0, 5);
  SetAutopilot(false, 0);
}

void FlightCard::LandOnPad() {
  const CityIndex city = City();
  const Vec3 pad =
      std::ranges::find(city.FindAirport(kAirport)->spawnPoints, "Helipad", &CityIndex::Place::name)->position;
  Require(pilot_->LandAt(pad), "landing on the pad");
  Expect("pad_miss_m", Length(Horizontal(pilot_->State().position - pad)), 0, 3);
}

/// In a new flight, with a revive after each crash, as a player gets in free flight.
void FlightCard::ShakeTheControls() {
  constexpr const char* kKeys[] = {"G", "F", "V", "P", "L", "R", "T"};
  // The fixed seed and the left-to-right evaluation of the braced list below keep the draws in the
  // same order from run to run.
  Generator random(7);
  const auto any = [&random] { return random.Range(-1, 1); };
  bool finite = true;
  float fastest = 0;
  Board();
  const auto climb = [this] {
    pilot_->SteerTowards(kUp * 4.0f * kHeight);
    return pilot_->State().position.y > 3 * kHeight;
  };
  Require(pilot_->TakeOff() && pilot_->FlyUntil(climb, 2000), "climbing for the random inputs");
  for (const double end = Time::Now() + 300; Time::Now() < end;) {
    Require(Time::Scale() > 0, "keeping the game running");
    // The fourth value leans towards full: a draw of -0.8 gives 0, 0 gives 0.7, and 0.3 or more
    // gives 1.
    harness_.controls = {any(), any(), any(), Clamp01(0.7f + any()), any(), random.Value()};
    harness_.PressKey(kKeys[random.Integer(0, std::size(kKeys))]);
    pilot_->FlyUntil(
        [&] {
          const RigidBody& body = *aircraft_->aircraftRigidBody;
          // A NaN or an infinity in one term carries through the sum, so one test covers several
          // values, and finite never turns true again.
          finite = finite && IsFinite(pilot_->State().position + body.Velocity() + body.AngularVelocity()) &&
                   std::isfinite(aircraft_->angularVelocity + aircraft_->Fuel() +
                                 aircraft_->instrumentsManager->GetEngineRPM());
          fastest = std::max(fastest, Length(body.Velocity()));
          // Never done, so the inputs are held for the whole random time.
          return false;
        },
        random.Range(0.1f, 3));
    aircraft_->CrashAirplane(GameManager::WorldOffset(), false, false);
  }
  Expect("random_inputs_finite", finite ? 1 : 0, 1, 1);
  // The body refuses values that aren't finite, so forces that blew up would show as its speed limit instead.
  Expect("random_inputs_fastest_m_s", fastest, 0, RigidBody::kMaxSpeed / 3);
}

// Starts the leg from where the aircraft is if it fits, and otherwise flies to a start on the far
// side of the centre, so that the leg runs across it. The limit stays two turn radii inside the
// edge.
void FlightCard::LineUp(float metres, float turn) {
  const float radius = pilot_->TurnRadius(pilot_->Figures().cruiseSpeed);
  const float limit = City().flyableHalfSize - 2 * radius;
  // A fast aircraft needs most of a diagonal; it takes the one that leads away from where it is.
  const float diagonal = 45 + 90 * std::floor(BearingOf(-pilot_->State().position) / 90);
  // The diagonal is that of the quarter in which the centre lies: a bearing of 200 gives 45 + 90 *
  // 2 = 225. A leg that will turn right starts to the left of it.
  const Course course{diagonal - turn, kHeight};
  if (metres < limit) {
    Require(pilot_->Establish(course), "lining up");
    if (IsInside(pilot_->State().position + DirectionOf(diagonal) * metres, limit)) return;
  }
  // With 40000 m to go, a radius of 3000 and no turn, the start is 20000 + 3000 + 6000 = 29000 m
  // from the centre; the 6000 are the lead-in for settling on the course.
  const Vec3 start =
      kUp * kHeight - DirectionOf(diagonal) * (metres / 2 + radius) - DirectionOf(course.track) * 2.0f * radius;
  Require(pilot_->FlyTo(glm::clamp(start, Vec3(-limit), Vec3(limit)), 0, radius), "flying to the start");
  Require(pilot_->Establish(course), "lining up");
}

void FlightCard::SetAutopilot(bool on, float heading) {
  // Controls and pilot are released first, so that neither works against the autopilot.
  harness_.controls = {};
  pilot_->LetGo();
  KVInstrumentsManager& instruments = *aircraft_->instrumentsManager;
  instruments.SetAutoPilotDesiredHeight(on, kHeight);
  instruments.SetAutoPilotSpeedControl(on, pilot_->Figures().cruiseSpeed * KVConversions::MetersPerSecondToKMH);
  instruments.SetAutoPilotHeadingControl(on, heading);
}

void FlightCard::Expect(const std::string& figure, float value, float least, float most) {
  // Only the noted figure is rounded; the bounds are tested on the full value.
  figures_[figure] = std::round(double{value} * 100) / 100;
  // Written as a negated test so that NaN, which fails both comparisons, counts as a fault.
  if (!(value >= least && value <= most))
    faults_.push_back(fmt::format("{} is {:.2f}, outside {:.2f} to {:.2f}", figure, value, least, most));
}

void FlightCard::Require(bool done, std::string_view manoeuvre) const {
  if (done) return;
  const FlightState state = pilot_->State();
  throw HarnessError(fmt::format("{} while {}, at ({:.0f}, {:.0f}, {:.0f}) and {:.0f} m/s",
                                 aircraft_->destroyed ? "wrecked" : "failed", manoeuvre, state.position.x,
                                 state.position.y, state.position.z, state.speed));
}

}  // namespace kv::tool
