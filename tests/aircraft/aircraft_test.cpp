/*
 * Puts whole aircraft through crashes, revives, gear travel, ground steering, helicopter flight,
 * input, recording and lights. A test spawns an aircraft, brings it into a state directly or by
 * held input, lets simulated time pass and compares what the instruments, events and parts report.
 * The revive tests depend on order: flight time comes first, to give a past to return to, then
 * CrashAirplane with true as its second argument wrecks the aircraft, and with false it revives
 * it.
 */
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/flight_stage.h"
#include "aircraft/kv_aircraft_collider.h"
#include "aircraft/recorder/kv_aircraft_replay_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/wheel_collider.h"

namespace kv {
namespace {

using enum KVControllerSurface;
using enum KVLandingGear::KVLandingGearState;

TEST_F(FlightStage, WhatCountsAsACrash) {
  struct Case {
    float speed, impact, roll;
    bool onGroundLayer, crashes;
  };
  // An impact of 10 on the ground is survived and 10.01 is not. At 0.5 m/s even 20 does no harm, a
  // roll of 170 degrees is a crash without any speed, and an object off the ground layer does not
  // count.
  for (const Case& c : {Case{30, 10, 0, true, false},
                        {30, 10.01f, 0, true, true},
                        {0.5f, 20, 0, true, false},
                        {0, 0, 170, true, true},
                        {30, 20, 0, false, false}}) {
    Spawn();
    aircraft->aircraftTransform->SetAngles({0, 0, c.roll});
    // No frame runs between the spawn and the collision, so the speed is written to the
    // instruments by hand.
    instruments->aircraftVelocityMagnitude = c.speed;
    aircraft->colliders.front()->CollisionHandle(c.onGroundLayer ? ground : Object::Create("Bird"), c.impact, {});
    EXPECT_EQ(aircraft->destroyed, c.crashes) << c.speed << " " << c.impact << " " << c.roll;
  }
}

TEST_F(FlightStage, AFirmLandingIsSurvivedAndASlamIsNot) {
  for (const float sink : {6.0f, 14.0f}) {
    Spawn();
    // The nose points 2 degrees above the flight path. For a sink of 6 m/s the path falls at 5.7
    // degrees, so the pitch is 3.7 degrees down.
    aircraft->aircraftTransform->SetPose(kUp * 1.8f, Euler(std::atan2(sink, 60) * kRadiansToDegrees - 2, 0, 0));
    aircraft->aircraftRigidBody->SetVelocity({0, -sink, 60});
    Run(2);
    EXPECT_EQ(aircraft->destroyed, sink > 10) << sink;
    // An aircraft found under the ground is lifted to 800 m, so a great height here gives such a
    // rescue away.
    EXPECT_LT(Position().y, 200) << "it was taken to have fallen through the ground";
  }
}

TEST_F(FlightStage, AWreckAtAnySpeedNeverGetsUnderTheGround) {
  for (const char* id : {"jet_viper", "boeing_747", "ww1_biplane", "heli_ranger"}) {
    for (const float dive : {4.0f, 35.0f, 90.0f}) {
      Spawn(id);
      const Quat attitude = Euler(dive, 0, 20);
      // The start height grows with the aircraft's size, so that a large one does not begin in the
      // ground.
      aircraft->aircraftTransform->SetPose(kUp * (15 + aircraft->airplaneSize.y), attitude);
      aircraft->aircraftRigidBody->SetVelocity(attitude * kForward * (aircraft->isHelicopter ? 200.0f : 450.0f));
      aircraft->aircraftRigidBody->AddForce(kDown * 20.0f, ForceMode::VelocityChange);
      Hold(ELEVATOR, 0.2f);
      // Frames are stepped singly, because a check after the whole run would miss a short dip
      // below the ground. At 450 m/s an aircraft covers 7.5 m in a sixtieth of a second.
      for (int frame = 0; frame < 20 * framesPerSecond; ++frame) {
        engine.Frame(1.0 / framesPerSecond);
        ASSERT_GT(instruments->GetAltitudeMeters(true), 0) << id << " at " << dive;
      }
      EXPECT_TRUE(aircraft->destroyed) << id << " at " << dive;
    }
  }
}

TEST_F(FlightStage, AReviveGoesBackTenSecondsInTheWorldOrStaysPutInAMission) {
  Spawn();
  std::vector<bool> events;
  instruments->aircraftDestroyed.SubscribeForever([&](bool destroyed) { events.push_back(destroyed); });
  PutInTheAir(800, 56);
  // A slight bank keeps the heading changing, so a revive that took the heading of the crash would
  // show.
  Hold(AILERON, 0.05f);
  Run(15);
  const Vec3 earlier = Position();
  const float heading = instruments->GetHeadingDegrees();
  Run(10);
  const float fuel = aircraft->Fuel();
  aircraft->CrashAirplane({}, true, false);
  // The repeated crash must not raise a second event, as the list at the end confirms.
  aircraft->CrashAirplane({}, true, false);
  EXPECT_EQ(aircraft->Fuel(), 0);
  // The three seconds spent as a wreck must not count towards the ten that the revive goes back.
  Run(3);
  const Vec3 shift(700, 0, -900);
  aircraft->CrashAirplane(shift, false, false);
  // The first argument is added to the restored position.
  EXPECT_LT(Distance(Position(), earlier + shift), 1);
  // The restored flight is level, at the heading of ten seconds before the crash.
  EXPECT_LT(Distance(aircraft->aircraftRigidBody->Velocity(), Euler(0, heading, 0) * kForward * 56.0f), 0.3f);
  // Fuel returns to its amount at the crash, not to that of ten seconds earlier.
  EXPECT_EQ(aircraft->Fuel(), fuel);
  EXPECT_EQ(instruments->GetEngineRPM(), aircraft->aircraftEngines.front()->MaxRPM);

  // With the third argument true, the revive keeps the place of the wreck and leaves the aircraft
  // at rest.
  aircraft->CrashAirplane({}, true, true);
  const Vec3 wreck = Position();
  aircraft->CrashAirplane({}, false, true);
  EXPECT_EQ(Position(), wreck);
  EXPECT_EQ(aircraft->aircraftRigidBody->Velocity(), Vec3(0));
  EXPECT_THAT(events, testing::ElementsAre(true, false, true, false));
}

TEST_F(FlightStage, ASecondReviveNeverGoesBackIntoTheFirstWreck) {
  Spawn();
  PutInTheAir(800, 56);
  Run(15);
  std::vector<Vec3> places;
  for (int crash = 0; crash < 3; ++crash) {
    aircraft->CrashAirplane({}, true, false);
    Run(8);
    aircraft->CrashAirplane({}, false, false);
    places.push_back(Position());
    // Six seconds of flight are fewer than the ten a revive goes back, so the next one would reach
    // into the time of the previous wreck. It has to return to the first place instead.
    Run(6);
  }
  EXPECT_THAT(places, testing::Each(places.front()));
}

TEST_F(FlightStage, AWreckDoesNotStallAndIsRevivedWithoutTheWheelsItHadStowed) {
  Spawn("arbus_320");
  PutInTheAir(800, 120);
  Run(1);
  instruments->SetGearStateImmediate(false);
  // Falling as fast as it moves forward, the aircraft meets the air at a steep angle, which sets
  // off the stall warning.
  aircraft->aircraftRigidBody->SetVelocity({0, -40, 40});
  Run(0.1f);
  ASSERT_TRUE(instruments->GetAirplaneStalling());
  aircraft->CrashAirplane({}, true, false);
  Run(0.1f);
  EXPECT_FALSE(instruments->GetAirplaneStalling());
  aircraft->CrashAirplane({}, false, false);
  // The gear was up at the crash, so the revive must not switch the wheel colliders back on.
  for (const auto& leg : aircraft->landingGears) EXPECT_FALSE(leg->myWheelCollider->IsEnabled());
}

TEST_F(FlightStage, AnAircraftUnderTheGroundIsLiftedOut) {
  Spawn().aircraftTransform->SetPosition({0, -200, 0});
  Run(0.1f);
  EXPECT_NEAR(instruments->GetAltitudeMeters(true), 800, 1);
}

TEST_F(FlightStage, GearRetractsOnlyInTheAirAndTakesItsDragAndWheelAlong) {
  KVLandingGear& leg = *Spawn().landingGears.front();
  EXPECT_EQ(leg.landingGearState, FIXED);
  leg.extensionTime = leg.retractionTime = 2;
  leg.drag = 0.01f;
  // The leg was spawned as fixed. Starting it again with travel times makes it retractable, and it
  // reports OPEN.
  leg.StartCustom();
  std::vector<KVLandingGear::KVLandingGearState> states;
  instruments->landingGearStateChanged.SubscribeForever([&](auto state, int index) {
    if (index == 0) states.push_back(state);
  });
  Run(1);
  // On the ground the press must change nothing, so OPEN remains the sole entry.
  Press(LANDING_GEAR);
  EXPECT_THAT(states, testing::ElementsAre(OPEN));

  PutInTheAir(500, 50);
  const float drag = aircraft->aircraftRigidBody->drag;
  instruments->SetGearState(false);
  Run(1);
  // This request comes halfway through a retraction of 2 s. The leg closes fully first, and its
  // wheel and drag go with it; then it opens.
  instruments->SetGearState(true);
  EXPECT_TRUE(leg.myWheelCollider->IsEnabled());
  Run(1.1f);
  EXPECT_FALSE(leg.myWheelCollider->IsEnabled());
  EXPECT_NEAR(aircraft->aircraftRigidBody->drag, drag - 0.01f, 1e-6f);
  // The immediate call cuts the opening short, so OPEN and the full drag are reached well before 2
  // s have passed.
  instruments->SetGearStateImmediate(true);
  Run(0.05f);
  EXPECT_NEAR(aircraft->aircraftRigidBody->drag, drag, 1e-6f);
  EXPECT_THAT(states, testing::ElementsAre(OPEN, CLOSING, CLOSED, OPENING, OPEN));
}

TEST_F(FlightStage, TheRudderSteersOnTheGroundAtAnySpeedWithoutTipping) {
  for (const float speed : {3.0f, 20.0f}) {
    Spawn();
    Run(1);
    aircraft->aircraftRigidBody->SetVelocity(kForward * speed);
    Hold(RUDDER, 1);
    Run(3);
    EXPECT_THAT(instruments->GetHeadingDegrees(), testing::AllOf(testing::Gt(15), testing::Lt(130))) << speed;
    EXPECT_LT(std::abs(instruments->GetBankDegreesSigned()), 3);
  }
}

TEST_F(FlightStage, AHopShorterThanHalfASecondStillCountsAsOnTheGround) {
  Spawn();
  Run(1);
  aircraft->aircraftTransform->SetPosition(kUp * 50.0f);
  // After 0.4 s in the air the wheels still count as grounded; 0.2 s later they no longer do.
  Run(0.4f);
  EXPECT_TRUE(instruments->IsOnGround());
  Run(0.2f);
  EXPECT_EQ(instruments->GetWheelGroundedCount(), 0);
}

TEST_F(FlightStage, AHelicopterIgnoresTheStickOnTheGroundAndFliesOnItsThrottleUntilWrecked) {
  const float topSpeed = Spawn("heli_ranger").maxIndicatedSpeedKnots / 1.9f * 1.05f;
  Hold(ELEVATOR, -1);
  Hold(THROTTLE, 0.3f);
  Run(5);
  // A throttle of 0.3 does not lift the helicopter, and the held stick must not make it slide.
  EXPECT_LT(Length(Horizontal(Position())), 0.05f);
  EXPECT_TRUE(instruments->IsOnGround());

  Hold(THROTTLE, 1);
  // The flight that follows has an empty tank, so the climb has to come from the throttle alone.
  instruments->SetFuel(0);
  Run(20);
  const Vec3 velocity = aircraft->aircraftTransform->InverseTransformDirection(aircraft->aircraftRigidBody->Velocity());
  // The expected climb is 22 - 9.81 = 12.19 m/s.
  EXPECT_NEAR(velocity.y, 22 - 9.81f, 1);
  EXPECT_NEAR(velocity.z, -topSpeed / 3, 3) << "backwards it has a third of its force";

  aircraft->CrashAirplane({}, true, false);
  Run(60);
  EXPECT_LT(instruments->GetAirspeedMS(), 0.1f);
}

TEST_F(FlightStage, AWrittenChannelSurvivesOnePollAndTiltIsAddedSmoothly) {
  engine.Add<InputSystem>();
  KVInputManager& input = *Spawn().inputManager;
  Press(RUDDER);
  EXPECT_EQ(input.GetInput(RUDDER), 1);
  engine.Frame(0.01);
  // The written value was there for one reading and is cleared by the next frame.
  EXPECT_EQ(input.GetInput(RUDDER), 0);

  input.useAccelerometer = true;
  Input::Feed(TiltEvent{{0.4f, 0, -std::sqrt(0.84f)}});
  // Each frame covers half of the remaining gap to 0.4: first 0.2, then 0.3.
  for (const float expected : {0.2f, 0.3f}) {
    engine.Frame(0.01);
    EXPECT_NEAR(input.GetInput(AILERON), expected, 1e-4f);
  }
  Input::Feed(TiltEvent{{0, -0.6f, -0.8f}});
  Run(0.5f);
  EXPECT_NEAR(input.GetInput(ELEVATOR), -0.6f, 1e-3f);
  // Calibrating takes the present tilt as neutral, so the same tilt now reads 0 and not -0.6.
  input.Calibrate();
  Run(0.1f);
  EXPECT_NEAR(input.GetInput(ELEVATOR), 0, 1e-3f);
}

TEST_F(FlightStage, TheHeadingRateTakesTheShortWayRoundNorthAndTheRecorderSamplesEverySixtiethFrame) {
  Spawn();
  // A kinematic body is not turned by forces, so the heading changes just by the angles set here.
  aircraft->aircraftRigidBody->SetKinematic(true);
  const float frame = 1.0f / static_cast<float>(framesPerSecond);
  // From 359 to 1 is a turn of +2 degrees and not of -358.
  for (const auto& [from, to] : {std::pair(359.0f, 1.0f), std::pair(1.0f, 359.0f), std::pair(90.0f, 80.0f)}) {
    aircraft->aircraftTransform->SetAngles({0, from, 0});
    engine.Frame(frame);
    aircraft->aircraftTransform->SetAngles({0, to, 0});
    engine.Frame(frame);
    EXPECT_NEAR(instruments->GetAngularVelocity(), DeltaAngle(from, to) / frame, 1) << from << " to " << to;
  }

  const int done = aircraft->replayFrameSkipCount;
  // A sample falls on counts divisible by 60. At a count of 130 this runs 49 frames to 179, and
  // the next frame takes the sample.
  const int beforeNextSample = 59 - done % 60;
  for (int count = 0; count < beforeNextSample; ++count) engine.Frame(frame);
  const size_t samples = aircraft->aircraftReplayManager->positionX.Keys().size();
  engine.Frame(frame);
  EXPECT_EQ(aircraft->aircraftReplayManager->positionX.Keys().size(), samples + 1);
}

TEST_F(FlightStage, TheLightsButtonTurnsEachLightAgainstItsOwnState) {
  Spawn();
  for (const auto kind : {KVAircraftLight::LightTypes::Landing, KVAircraftLight::LightTypes::Strobe}) {
    auto* light = Object::Create("Lamp", aircraft->Owner())->Add<KVAircraftLight>();
    light->aircraft = aircraft;
    light->lightType = kind;
    light->StartCustom();
    aircraft->lights.emplace_back(light);
  }
  // One light goes on beforehand, so the states are mixed and a button that set them all alike
  // would fail.
  aircraft->lights.front()->ActivateLights(KVAircraftLight::LightTypes::Landing, true);
  std::vector<bool> before;
  for (const auto& light : aircraft->lights) before.push_back(light->lightIsOn);
  Press(LIGHTS_SWITCH);
  for (size_t index = 0; index < before.size(); ++index) {
    EXPECT_NE(aircraft->lights[index]->lightIsOn, before[index]) << aircraft->lights[index]->Owner()->Name();
  }
}

}  // namespace
}  // namespace kv
