/*
 * Checks the forces of wings, flaps, spoilers and ground effect, first on a single panel and then
 * on whole aircraft flown through their controls. The panel tests share a fixture that sets pose
 * and velocity, runs one physics step and turns the change of velocity back into a force, so that
 * expected values can be worked out by hand. The other tests spawn an aircraft, feed its input
 * channels and read the result from instruments or parts after some simulated time.
 */
#include "aircraft/aero/kv_control_surface.h"
#include "aircraft/aero/kv_flap.h"
#include "aircraft/aero/kv_ground_effect.h"
#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/aero/kv_wing.h"
#include "aircraft/flight_stage.h"

namespace kv {
namespace {

using enum KVControllerSurface;

/// The trainer with one panel of 8 m² at its centre of mass, in place of its own.
class WingTest : public FlightStage {
 protected:
  WingTest() {
    Spawn();
    body = aircraft->aircraftRigidBody;
    // With gravity and drag off, the change of velocity in a step can be read as the force of the
    // panel.
    body->useGravity = false;
    body->drag = 0;
    body->mass = 1000;
    Object* panel = Object::Create("Panel", aircraft->Owner());
    // Half a metre is a quarter of the 2 m chord, so the panel's quarter-chord point falls on the
    // centre of mass.
    panel->SetLocalPosition(body->centerOfMass - kForward * 0.5f);
    panel->SetLocalScale({4, 1, 2});
    wing = panel->Add<KVWing>();
    wing->aircraft = aircraft;
    wing->evaluateStall = true;
    aircraft->wings = {wing};
    PutInTheAir(500, 0);
    // Away from the edge of a step, each frame below holds exactly one.
    engine.Frame(Time::kFixedStep / 10);
  }

  /// The force of one step, with the air meeting the panel at an angle.
  Vec3 ForceAt(float speed, float angle, float height = 500) {
    // The aircraft stays level and its path is tilted down instead, so a positive angle brings the
    // air from below. Rotating the result back by the same angle makes up mean lift and backwards
    // mean drag.
    const Vec3 velocity = Euler(angle, 0, 0) * kForward * speed;
    aircraft->aircraftTransform->SetPose(kUp * height, Quat());
    body->SetVelocity(velocity);
    body->SetAngularVelocity({});
    engine.Frame(Time::kFixedStep);
    return Euler(-angle, 0, 0) * (body->Velocity() - velocity) * body->mass / Time::kFixedStep;
  }

  RigidBody* body;
  KVWing* wing;
};

TEST_F(WingTest, LiftFollowsTheAngleOnEitherSideAndFadesWithHeight) {
  // Speed squared, times a slope of 2 pi per radian at 5 degrees, times 8 m² and the factor 0.645:
  // about 7070 N.
  const float lift = 50 * 50 * 2 * kPi * 5 * kDegreesToRadians * 8 * 0.645f;
  // Angle, height and expected share of the lift. The rows at 12990 m and 13001 m sit on either
  // side of a sudden drop from 1 to 0.2245.
  const std::array<float, 3> kCases[] = {{5, 500, 1}, {-5, 500, -1}, {5, 12990, 1}, {5, 13001, 0.2245f}, {5, 17000, 0}};
  // A negative span mirrors the panel, which must not turn its lift over.
  for (const float span : {4.0f, -4.0f}) {
    wing->Owner()->SetLocalScale({span, 1, 2});
    for (const auto& [angle, height, share] : kCases) {
      EXPECT_LT(Distance(ForceAt(50, angle, height), kUp * lift * share), 0.01f * lift)
          << span << " " << angle << " " << height;
    }
  }
  // Without any airflow the force must be exactly zero, while the angle of attack reads 90.
  EXPECT_EQ(ForceAt(0, 0), Vec3(0));
  EXPECT_EQ(wing->AngleOfAttack, 90);
}

TEST_F(WingTest, TheStallWarningNeedsASteepPositiveAngleAndSomeSpeed) {
  // The rows bracket the limits: 11 degrees warns at 2 m/s but not at 0.5 m/s, 9 degrees does not
  // warn, and neither does a steep negative angle.
  for (const auto& [speed, angle, stalling] :
       {std::tuple(2.0f, 11.0f, true), {0.5f, 11.0f, false}, {30.0f, 9.0f, false}, {30.0f, -15.0f, false}}) {
    ForceAt(speed, angle);
    EXPECT_EQ(instruments->GetAirplaneStalling(), stalling) << speed << " m/s at " << angle;
  }
}

TEST_F(WingTest, FlapsAreScaledByThePanelAndSpoilersAreNot) {
  KVFlap& flap = *aircraft->flaps.front();
  flap.CL_scalar = 2;
  flap.CD_scalar = flap.CM_scalar = 1;
  // Setting the actual and the desired angle alike keeps the flap from travelling during the step.
  // The value is 0.1 rad.
  flap.actualFlapAngle = flap.desiredFlapAngle = 0.1f * kRadiansToDegrees;
  auto* spoiler = wing->Owner()->Add<KVSpoiler>();
  spoiler->SetSpoiler(-1, 1, 0, 1, 50);
  spoiler->actualSpoilerAngle = flap.actualFlapAngle;
  wing->AttachedFlaps = {&flap};
  wing->AttachedSpoilers = {spoiler};
  wing->flap_CL = 3;
  const float perCoefficient = 40 * 40 * 0.645f * 8;
  // Lift is 0.1 * 2 * 3 = 0.6 from the flap less 0.1 from the spoiler, and drag is 0.1 from each.
  // One unit of coefficient is worth 8256 N here.
  EXPECT_LT(Distance(ForceAt(40, 0), Vec3(0, 0.5f, -0.2f) * perCoefficient), 5);
  // ForceAt clears the spin, so what is left afterwards comes from one step. Dividing by the
  // damping term recovers the moment before angular drag, and the sign flips because a positive
  // turn about x lowers the nose.
  const float noseUp =
      -body->AngularVelocity().x * body->inertia.x / Time::kFixedStep / (1 - body->angularDrag * Time::kFixedStep);
  EXPECT_NEAR(noseUp, 0.1f * 2 * perCoefficient, 10);
}

TEST_F(WingTest, GroundEffectFollowsHeightOverChord) {
  auto* effect = wing->Owner()->Add<KVGroundEffect>();
  effect->AddKeys();
  effect->StartCustom(aircraft);
  // The corners span 4 m with a chord of 2 m, so the heights 0.8 and 3 are 0.4 and 1.5 chords. The
  // first multiplier is the one returned.
  const auto liftAt = [&](float height) {
    Vec2 multipliers;
    effect->GetGroundEffectCoefficients({0, height, 1}, {4, height, 1}, {4, height, -1}, {0, height, -1}, multipliers.x,
                                        multipliers.y);
    return multipliers.x;
  };
  EXPECT_EQ(liftAt(0.8f), 1) << "the aircraft is higher than its span";
  instruments->altitudeToTerrain = 1;
  EXPECT_NEAR(liftAt(0.8f), 1.2f, 1e-3f);
  EXPECT_NEAR(liftAt(3), 1, 1e-3f);
}

TEST_F(FlightStage, EachControlTurnsTheAircraftItsOwnWay) {
  const std::pair<KVControllerSurface, Vec3> kAxes[] = {
      {ELEVATOR, kRight}, {ELEVATOR_TRIM, kRight}, {AILERON, -kForward}, {RUDDER, kUp}};
  for (const auto& [channel, axis] : kAxes) {
    // A fresh aircraft for each channel keeps the turn of the last one out of the result.
    Spawn();
    PutInTheAir(500, 55);
    Hold(channel, 1);
    Run(0.25f);
    EXPECT_GT(Dot(aircraft->aircraftRigidBody->AngularVelocity(), axis), 0.04f) << EnumName(channel);
    if (channel == AILERON) {
      EXPECT_GT(instruments->GetBankDegreesSigned(), 3);
    }
  }
}

TEST_F(FlightStage, FlapsReportWhatWasAskedAndTravelEasedToADetent) {
  KVFlap& flap = *Spawn().flaps.front();
  std::vector<int> asked;
  instruments->flapStateChanged.SubscribeForever([&](int position, const std::string& name) {
    if (name == flap.Owner()->Name()) asked.push_back(position);
  });
  // The event carries the position asked for, even -1 or 9, while the flap itself stops at
  // position 3.
  Press(FLAP_CLOSE);
  instruments->SetFlapPosition(9);
  EXPECT_THAT(asked, testing::ElementsAre(-1, 9));
  EXPECT_EQ(instruments->GetFlapPosition(), 3);
  Run(flap.extendingTime / 4);
  // SmoothStep(0.25) is 0.15625, so a quarter of the time gives about 4.7 of the 30 degrees.
  EXPECT_NEAR(flap.actualFlapAngle, 30 * SmoothStep(0.25f), 0.2f);
  // Together with the first quarter this makes 1.01 of the travel time, just past the end.
  Run(flap.extendingTime * 0.76f);
  EXPECT_FLOAT_EQ(flap.actualFlapAngle, 30);
}

TEST_F(FlightStage, ASpoilerClosedHalfWayTravelsBackFromThere) {
  const KVSpoiler& spoiler = *Spawn("arbus_320").spoilers.front();
  Press(SPOILER_SWITCH);
  Run(spoiler.extendingTime / 2);
  EXPECT_NEAR(spoiler.actualSpoilerAngle, spoiler.maxSpoilerAngle / 2, 1);
  Press(SPOILER_SWITCH);
  // Half the travel needs half the time. A closing that began from fully open would not be
  // finished after 0.55 of it.
  Run(spoiler.extendingTime * 0.55f);
  EXPECT_EQ(spoiler.actualSpoilerAngle, 0);
}

TEST_F(FlightStage, FiguresThatContradictEachOtherAreRefusedByName) {
  const char* figures = R"({"flight": {"class": "light", "emptyMassKg": 700, "maxMassKg": 900, "fuelKg": 90,
                                       "stallKnots": 90, "cruiseKnots": 100, "maxKnots": 130, "takeoffMetres": 300}})";
  EXPECT_THAT([&] { Spawn("air_grob", figures); },
              testing::ThrowsMessage<ContentError>(testing::HasSubstr("stallKnots")));
}

}  // namespace
}  // namespace kv
