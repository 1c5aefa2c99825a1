#pragma once

#include "bake/aircraft/flight/performance.h"
#include "kvtool/harness/harness.h"
#include "kvtool/pilot/flight_state.h"

namespace kv::tool {

/// What to fly at this moment.
struct Course {
  float track = 0;   ///< Degrees from north.
  float height = 0;  ///< m above the sea
  float speed = 0;   ///< m/s; 0 is the cruising speed. An aeroplane flies no slower than it safely can.
  float climb = 0;   ///< m/s at which `height` itself is changing
};

/// One direction of a runway, on its surface, in the world.
struct Strip {
  Vec3 start;
  Vec3 end;
  float glideSlope = 3;  ///< degrees
};

/// From an aircraft's description.
bake::Performance ReadFigures(const std::string& id);

/// Flies any aircraft in a harness, with nothing but the stick, pedals, throttle, brake and keys that a player has.
///
/// The manoeuvres run frames until they are done, and return false when the aircraft was wrecked, time ran out or
/// `interrupt` said so. The `Steer` functions only set the controls for the next frame, for manoeuvres of your own.
class TestPilot {
 public:
  enum class Setup { Clean, TakeOff, Landing };

  /// In a flight that has started.
  explicit TestPilot(Harness& harness);

  /// Asked before every frame of a manoeuvre.
  std::function<bool()> interrupt;
  /// It climbs to stay this many metres above the terrain ahead, whatever the course says; 0 trusts the course.
  float clearance = 60;
  /// In degrees; it starts at what suits the aircraft.
  float steepestBank = 30;
  /// In degrees: it never banks further, whatever `steepestBank` or a figure asks for.
  float maxBank = kInfinity;
  /// The flaps and gear to fly with. Taking off and landing set it.
  Setup setup = Setup::Clean;

  const bake::Performance& Figures() const { return figures_; }
  FlightState State() const;
  /// In m/s, at the present mass and with full flaps; 0 for a helicopter.
  float StallSpeed() const;
  float TurnRadius(float speed) const;
  /// The bank that it turns with, in degrees.
  float TurningBank() const;

  /// Straight ahead from a standstill, or straight up, to 30 m above the starting point.
  bool TakeOff();
  /// Metres that the last take-off ran before its wheels left the ground.
  float TakeOffRun() const { return takeOffRun_; }
  bool Hold(const Course& course, float seconds);
  /// Until track, height and speed are all reached.
  bool Establish(const Course& course, float limit = 600);
  /// Until within `radius` metres seen from above. It arrives at the point's height if it can, and goes round again
  /// when the point lies inside its turn.
  bool FlyTo(Vec3 point, float speed = 0, float radius = 50, float limit = 900);
  /// From anywhere in the air: joins the final approach, lands and stops. False too when it stops off the runway.
  bool Land(const Strip& strip, float limit = 1500);
  /// A helicopter flies over the point, which lies on the surface, and sets down on it.
  bool LandAt(Vec3 point, float limit = 900);
  /// Brakes to a halt along the line.
  bool Stop(const Strip& strip, float limit = 120);
  /// Calls `steer` before each frame until it returns true.
  bool FlyUntil(const std::function<bool()>& steer, float limit);
  /// Lets go of the stick, the pedals and the brake; the throttle stays where it is.
  void LetGo();

  void Steer(Course course);
  void SteerTowards(Vec3 point, float speed = 0);
  /// The track that joins and follows the line through `point`.
  float TrackAlong(Vec3 point, float bearing) const;
  /// On the wheels; a speed of 0 brakes.
  void SteerOnGround(float heading, float speed);
  /// A helicopter holds its wheels at a point that may itself be moving.
  void SteerHover(Vec3 point, Vec3 velocity = {}, float speed = 0);

 private:
  void SteerAeroplane(const Course& course, const FlightState& state);
  void SteerHelicopter(float heading, float speed, float climb, const FlightState& state);
  void SetPitchRate(float degreesPerSecond, const FlightState& state);
  void SetBank(float degrees, const FlightState& state);
  void SetRudder(float deflection);
  void SetPath(float climb, const FlightState& state);
  void SetSpeed(float speed, const FlightState& state);
  void SetSwitches(const FlightState& state);
  void PressKey(const char* name);
  float SafeHeight(float track, const FlightState& state);
  float ApproachSpeed() const;
  float Seconds() const { return harness_.FrameSeconds(); }

  bool RunAndRotate();
  bool JoinFinal(const Strip& strip, float limit);
  bool FlyFinal(const Strip& strip, float limit);

  Harness& harness_;
  Ref<KVAircraft> aircraft_;
  bake::Performance figures_;
  float takeOffRun_ = 0;
  bool wantSpoilers_ = false;
  const char* keyDown_ = nullptr;
  double nextKeyTime_ = 0;
  /// What the hands remember from frame to frame.
  int64_t lastPathFrame_ = 0;
  float smoothedPath_ = 0;
  float pitchTrim_ = 0;
  float throttleTrim_ = 0.5f;
  float safeHeight_ = 0;
  double nextLookTime_ = 0;
};

}  // namespace kv::tool
