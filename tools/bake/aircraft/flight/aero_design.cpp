#include "bake/aircraft/flight/aero_design.h"

#include <algorithm>
#include <cmath>

#include "aircraft/flight_laws.h"
#include "engine/core/time.h"

namespace kv::bake {
namespace {

constexpr float kLift = kHalfAirDensity * kLiftSlope;  // A panel lifts kLift V² S alpha.
constexpr float kStallLift = kLiftSlope * kStallWarningAngle * kDegreesToRadians;
constexpr float kStep = Time::kFixedStep;
constexpr float kPlaneShare = 0.15f;  // Of the wing's area.
constexpr float kRollingResistance = 0.02f;

/// Sizes one aeroplane. Each step may use what the steps before it decided.
class Designer {
 public:
  Designer(const Performance& performance, const Airframe& airframe)
      : figures_(performance), handling_(performance.handling), airframe_(airframe) {}

  AeroDesign Run() {
    SizeWing();
    ChooseInertia();
    SetDihedral();
    Trim();
    ScheduleElevator();
    SizeAilerons();
    ChooseDrag();
    ShapeThrust();
    return design_;
  }

 private:
  void SizeWing() {
    design_.flapLift = airframe_.hasFlaps ? handling_.flapLift : 0;
    const float area = StallingArea() / (kStallLift * (1 + 2 * kPlaneShare) + design_.flapLift);
    design_.planeArea = kPlaneShare * area;
    design_.finArea = 0.16f * area;
    design_.sideArea = 0.07f * area;
    design_.rudderAngle = 6 * kDegreesToRadians;
    design_.angularDrag = 2;
    SizePlanes();
    design_.wingArea = (StallingArea() - 2 * design_.planeArea * kStallLift) / (kStallLift + design_.flapLift);
  }

  /// Area times lift coefficient that carries a full load at the stalling speed, where the warning is to sound.
  float StallingArea() const { return figures_.maxMass * kGravity / (kHalfAirDensity * Square(figures_.stallSpeed)); }

  /// Less than half the stick must lift the nose wheel at the rotation speed. A taildragger may fly off in its ground
  /// attitude, so it needs less help to lift its tail.
  void SizePlanes() {
    const float moment = (airframe_.taildragger ? 1 : 2.5f) * figures_.maxMass * kGravity * airframe_.mainGearArm;
    const float speed = figures_.RotationSpeed(figures_.maxMass);
    const float needed = std::sqrt(moment / (2 * kLift * speed * design_.planeArea * PitchRate(speed)));
    design_.finArm = std::max(0.5f * airframe_.length, needed);
    design_.wingArm = std::min(airframe_.span, design_.finArm) / 4;

    // Air from behind meets a panel at 180 degrees, and it lifts accordingly, either way. Smaller planes on a longer
    // arm fly the same, but can't tip a light aeroplane over while it is pushed back.
    constexpr float kPushBackSpeed = 2.7f;  // m/s
    const float tipping = 2 * kLift * kPi * Square(kPushBackSpeed) * design_.planeArea * design_.finArm;
    const float stretch = std::max(1.0f, tipping / (0.7f * figures_.LeastMass() * kGravity * airframe_.mainGearArm));
    design_.planeArm = design_.finArm * stretch;
    design_.planeArea /= Square(stretch);
  }

  /// The inertia sets how fast a rate builds up. It must also be large enough for the damping, which is applied
  /// once a step, not to overshoot in the fastest dive.
  void ChooseInertia() {
    const float diveSpeed =
        std::max(1.6f * figures_.topSpeed, std::sqrt(Square(figures_.topSpeed) + 2 * kGravity * 5000));
    const float fastest = 2.7f / (kStep * (2 + kStep * diveSpeed / design_.finArm));
    const float rate = std::min(1 / handling_.responseTime, fastest * figures_.cruiseSpeed / diveSpeed);
    design_.inertia = PanelDamping(figures_.cruiseSpeed) / rate;
  }

  /// In a turn the aeroplane slips inwards, and dihedral turns that slip into a roll back to level. The autopilot
  /// has no integrator to work against it, so it is kept below a third of the heading hold's own gain.
  void SetDihedral() {
    const float speed = figures_.cruiseSpeed;
    const float headingGain = 0.1f * handling_.rollRate * kGravity / speed;
    const float levelling = std::min(0.3f * headingGain, handling_.levellingRate);
    const float turnRate = kGravity / speed;  // Per radian of bank.
    const float slip = turnRate * Damping(speed).y / (kLift * Square(speed) * design_.finArea * design_.finArm);
    const float wingLift = figures_.MidMass() * kGravity * design_.wingArea / design_.LiftingArea();
    const float outerWingMoment = 2 * wingLift * Square(design_.wingArm) * turnRate / speed;
    const float momentPerRadian = kLift * Square(speed) * design_.wingArea * design_.wingArm * slip;
    design_.dihedral =
        std::min((levelling * Damping(speed).z + outerWingMoment) / momentPerRadian, 10 * kDegreesToRadians);
  }

  /// Hands off, the aeroplane seeks its cruising speed; with full flaps, its approach speed.
  void Trim() {
    // Nearer to the light end, where most flights are made.
    const float mass = Lerp(figures_.LeastMass(), figures_.maxMass, 0.3f);
    const float cruise = figures_.cruiseSpeed;
    design_.staticMargin = handling_.speedStability * Damping(cruise).x / (cruise * mass);
    design_.incidence = mass * kGravity / (kLift * Square(figures_.topSpeed) * design_.LiftingArea());
    const float noseDown = design_.staticMargin * mass * kGravity;
    design_.decalage = noseDown / (2 * kLift * Square(cruise) * design_.planeArea * design_.planeArm);
    const float flapMoment = noseDown * (1 / Square(figures_.ApproachSpeed(mass)) - 1 / Square(cruise));
    design_.flapMoment = flapMoment / (kHalfAirDensity * design_.WingChord() * design_.wingArea);
  }

  /// The two planes turn against each other to pitch the aeroplane, and together to give at once the lift that the
  /// pitch would give a moment later. That lead is what keeps the altitude hold steady at any frame rate.
  void ScheduleElevator() {
    constexpr float kLead = 0.12f;  // s
    constexpr float kLargestAngle = 35 * kDegreesToRadians;
    for (float speed = 0.7f * figures_.stallSpeed; speed < 2 * figures_.topSpeed; speed *= 1.25f) {
      const float rate = PitchRate(speed);
      const float moment = rate * (Damping(speed).x + figures_.MidMass() * speed * design_.staticMargin);
      const float against =
          std::min(moment / (2 * kLift * Square(speed) * design_.planeArea * design_.planeArm), kLargestAngle);
      const float together = std::min(rate * kLead * design_.LiftingArea() / (2 * design_.planeArea), kLargestAngle);
      design_.foreplaneAngle.push_back({speed, against + together});
      design_.tailplaneAngle.push_back({speed, against - together});
    }
  }

  void SizeAilerons() {
    const float speed = figures_.cruiseSpeed;
    design_.aileronAngle = handling_.rollRate * kDegreesToRadians * Damping(speed).z /
                           (kLift * Square(speed) * design_.wingArea * design_.wingArm);
  }

  /// The body's drag follows from the power at top speed. Being linear, it leaves a sleek aeroplane too little at
  /// low speed to slow down on a glide path, so there is a floor, and gear and flaps make up the rest.
  void ChooseDrag() {
    constexpr float kApproachDeceleration = 1.35f;  // m/s² at idle, in level flight
    const float approach = figures_.ApproachSpeed(figures_.maxMass);
    const float gear = airframe_.retractsGear ? 0.2f : 0;
    const float floor = (airframe_.hasFlaps ? 0.6f : 1.1f - gear) / approach;
    design_.bodyDrag = std::max(airframe_.thrustAtTopSpeed / (figures_.maxMass * figures_.topSpeed), floor);
    design_.gearDrag = gear / approach;
    const float flaps = std::max(kApproachDeceleration - design_.bodyDrag * approach - gear, 0.3f);
    design_.flapDrag = flaps * figures_.maxMass / (kHalfAirDensity * Square(approach) * design_.wingArea);
  }

  /// Low down the curve gives the published take-off run. It falls steeply around the top speed, which therefore
  /// hardly depends on the load.
  void ShapeThrust() {
    const float liftOff = figures_.LiftOffSpeed();
    const float loadedTop = 0.97f * figures_.topSpeed;
    float weak = 0.3f;  // m/s²
    float strong = 30;
    for (int halving = 0; halving < 30; ++halving) {
      const float middle = (weak + strong) / 2;
      (TakeOffRun(middle) > figures_.takeOffDistance ? weak : strong) = middle;
    }
    // Enough is left over, until close to the top speed, for a full load to get there in reasonable time.
    const float knee = 0.88f * figures_.topSpeed;
    const float surplus = 0.4f * (strong - design_.bodyDrag * liftOff);
    const float perAcceleration = figures_.maxMass / airframe_.ratedThrust;
    design_.thrust = {{0, strong * perAcceleration},
                      {liftOff, strong * perAcceleration},
                      {knee, (design_.bodyDrag * knee + surplus) * perAcceleration},
                      {loadedTop, design_.bodyDrag * loadedTop * perAcceleration},
                      {1.12f * figures_.topSpeed, 0}};
    design_.cruiseThrust = figures_.MidMass() * design_.bodyDrag * figures_.cruiseSpeed;
  }

  /// Metres from standing with the engines run up to the lift-off speed, fully loaded.
  float TakeOffRun(float thrustAcceleration) const {
    constexpr int kSlices = 40;
    const float slice = figures_.LiftOffSpeed() / kSlices;
    const float flapDrag = airframe_.hasFlaps ? design_.flapDrag * kTakeOffFlapShare : 0;
    float distance = 0;
    for (int index = 0; index < kSlices; ++index) {
      const float speed = (static_cast<float>(index) + 0.5f) * slice;
      const float acceleration = thrustAcceleration - (design_.bodyDrag + design_.gearDrag) * speed -
                                 kRollingResistance * kGravity -
                                 kHalfAirDensity * Square(speed) * design_.wingArea * flapDrag / figures_.maxMass;
      distance += speed * slice / std::max(acceleration, 1e-3f);
    }
    return distance;
  }

  /// At full stick, in rad/s.
  float PitchRate(float speed) const {
    return std::min(handling_.pitchRate * kDegreesToRadians, handling_.pull * kGravity / speed);
  }

  /// The panels' moment against a rate of one radian a second about each axis.
  Vec3 PanelDamping(float speed) const {
    return kLift * speed *
           Vec3(2 * design_.planeArea * Square(design_.planeArm), design_.finArea * Square(design_.finArm),
                design_.wingArea * Square(design_.wingArm));
  }

  Vec3 Damping(float speed) const { return PanelDamping(speed) + design_.inertia * design_.angularDrag; }

  const Performance& figures_;
  const Handling& handling_;
  const Airframe& airframe_;
  AeroDesign design_;
};

}  // namespace

float AeroDesign::LiftingArea() const { return wingArea * Square(std::cos(dihedral)) + 2 * planeArea; }

AeroDesign DesignAeroplane(const Performance& performance, const Airframe& airframe) {
  return Designer(performance, airframe).Run();
}

}  // namespace kv::bake
