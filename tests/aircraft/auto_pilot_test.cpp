/*
 * Tests the PID controller as plain arithmetic, and then the autopilot through the instruments
 * that set its targets. The controller tests keep one object through successive calls, so an
 * expected value depends on the output, the integral and the settings left by the calls before it.
 */
#include "aircraft/flight_stage.h"
#include "aircraft/systems/kv_auto_pilot.h"

namespace kv {
namespace {

TEST(KVPIDController, LimitsApplyInOrder) {
  KVPIDController pid;
  pid.setPID(0.15f, 0, 0);
  pid.setSetpointRange(3);
  // The setpoint is held within 3 of the actual value, so the output is 3 * 0.15 = 0.45.
  EXPECT_FLOAT_EQ(pid.getOutput(0, 100), 0.45f);
  pid.setOutputRampRate(0.1f);
  // The ramp lets the output move by 0.1 a call, from 0.45 to 0.35.
  EXPECT_FLOAT_EQ(pid.getOutput(0, -100), 0.35f);
  pid.setOutputLimits(0.2f);
  pid.setOutputLimits(-1);
  pid.setOutputFilter(0.5f);
  pid.setOutputFilter(1);
  // The ramp gives 0.25, the limit cuts it to 0.2, and the filter averages that with the last
  // 0.35. The limit of -1 and the filter of 1 are ignored.
  EXPECT_FLOAT_EQ(pid.getOutput(0), (0.35f + 0.2f) / 2);
}

TEST(KVPIDController, TheIntegralDoesNotWindUpAndSurvivesAChangeOfGain) {
  KVPIDController pid;
  pid.setPID(0, 0.1f, 0);
  for (int sample = 0; sample < 5; ++sample) pid.getOutput(0, 1);
  pid.setI(0.5f);
  // Five samples at a gain of 0.1 are worth 0.5, and the new gain keeps that worth.
  EXPECT_FLOAT_EQ(pid.getOutput(0, 1), 0.5f);
  pid.setOutputLimits(0.9f);
  EXPECT_FLOAT_EQ(pid.getOutput(0, 1), 0.9f);
  // The sum would have reached 1, but hitting the limit set it back to one sample, worth 0.5.
  EXPECT_FLOAT_EQ(pid.getOutput(0, 1), 0.5f);
  pid.setOutputLimits(10);
  pid.setInvertedDirection(true);
  pid.setPID(2, 0, 1);
  EXPECT_FLOAT_EQ(pid.getOutput(1, 4), -6 + 1);
}

TEST_F(FlightStage, TheFacadeBoundsTheAutopilotsTargets) {
  Spawn().maxIndicatedSpeedKnots = 250;
  aircraft->aircraftTransform->SetAngles({0, 40, 0});
  // A request of 0 takes the present heading. Others are shifted by a single turn, so 730 becomes
  // 370.
  for (const auto& [asked, given] : {std::pair(0.0f, 40.0f), {370, 10}, {-30, 330}, {730, 370}}) {
    EXPECT_NEAR(instruments->SetAutoPilotHeadingControl(true, asked), given, 1e-3f);
  }
  // 250 knots are 463 km/h.
  EXPECT_FLOAT_EQ(instruments->SetAutoPilotSpeedControl(true, 2000), 463);
  instruments->SetAutoPilotSpeedControl(false, 100);
  EXPECT_FLOAT_EQ(aircraft->autoPilot->desiredSpeed, 463);
  EXPECT_EQ(instruments->SetAutoPilotDesiredHeight(true, 1e6f), 99999);
  EXPECT_EQ(instruments->SetAutoPilotVerticalSpeed(0), 4);
}

TEST_F(FlightStage, APauseAndAHeightTargetOfZeroLeaveEverythingFinite) {
  Spawn();
  PutInTheAir(500, 55);
  instruments->SetAutoPilotHeadingControl(true, 90);
  instruments->SetAutoPilotDesiredHeight(true, -1);
  // The first pass runs with time stopped, where a rate divided by the elapsed time could become
  // infinite.
  for (const float scale : {0.0f, 1.0f}) {
    Time::SetScale(scale);
    Run(1);
    EXPECT_TRUE(std::isfinite(instruments->GetAngularVelocity()));
    EXPECT_TRUE(std::isfinite(aircraft->autoPilot->headingController.lastOutput +
                              aircraft->autoPilot->altitudeController.lastOutput));
  }
  EXPECT_LT(instruments->GetRateOfClimbMPS(), -1);
  EXPECT_GT(instruments->GetBankDegreesSigned(), 1);
}

}  // namespace
}  // namespace kv
