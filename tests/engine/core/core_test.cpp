/*
 * Checks the engine's plain value code without starting an engine: rotations, curves, the data
 * format and number formatting.
 */
#include "engine/core/curve.h"
#include "engine/core/text.h"
#include "support/test_support.h"

namespace kv {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_LT(Distance(actual, expected), 1e-3f) << Data(actual).Dump(); }

TEST(Math, AnglesAreLeftHandedAndApplyRollThenPitchThenYaw) {
  ExpectNear(Euler(0, 90, 0) * kForward, kRight);
  ExpectNear(Euler(90, 0, 0) * kForward, kDown);
  ExpectNear(Euler(0, 0, 90) * kRight, kUp);
  // Roll takes right to up, pitch takes up to forward and yaw takes forward to right; the same
  // turns in another order end elsewhere.
  ExpectNear(Euler(90, 90, 90) * kRight, kRight);
  EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90, 1e-3);
}

TEST(Math, RotationsSurviveARoundTripEvenWhenDegenerate) {
  for (const Vec3& angles :
       {Vec3(10, 200, 350), Vec3(300, 0, 45), Vec3(90, 30, 10), Vec3(270, 100, 20), Vec3(120, 0, 0)}) {
    // Rotations are compared, not angles: at a pitch of 90 or 270, yaw and roll turn about one
    // axis, so many triples describe the same rotation.
    EXPECT_LT(Angle(Euler(EulerAngles(Euler(angles))), Euler(angles)), 0.05f) << Data(angles).Dump();
  }
  for (const Vec3& direction : {kUp, kDown, -kForward, Normalized(Vec3(1, 2, 3))}) {
    ExpectNear(LookRotation(direction) * kForward, direction);
    ExpectNear(FromToRotation(kForward, direction) * kForward, direction);
  }
}

TEST(Curve, ASmoothOnePassesThroughItsKeysWithoutOvershooting) {
  // The steep rise just before a level stretch is where a smooth curve tends to swing past its
  // keys.
  const Curve curve({{0, 0}, {1, 0.1f}, {1.1f, 1}, {3, 1}}, true);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 0.1f);
  for (int step = -10; step < 400; ++step) {
    const float time = static_cast<float>(step) / 100;
    EXPECT_LE(curve.Evaluate(time), curve.Evaluate(time + 0.01f) + 1e-6f) << time;
  }
}

TEST(Data, SurvivesARoundTripAndRefusesWhatIsDamaged) {
  // "b" stands before "a" so that sorting the keys would fail the check on the first member.
  const Data data = Data::Parse(R"({"b": [1, 0.1, -2e30, true, null], /* note */ "a": "\"é\n\u0001"})");
  EXPECT_EQ(Data::Parse(data.Dump()), data);
  EXPECT_EQ(data.Members()[0].key, "b");
  // Cut short, a repeated key, and nesting deep enough to exhaust the stack under unlimited
  // recursion.
  for (const std::string& json :
       {std::string("{\"a\": "), std::string(R"({"a": 1, "a": 2})"), std::string(100000, '[')}) {
    EXPECT_THAT([&] { Data::Parse(json, "x.json"); },
                testing::ThrowsMessage<ContentError>(testing::StartsWith("x.json")));
  }
}

TEST(Text, GroupsDigitsAfterRounding) {
  // Rounding adds a seventh digit, so the commas depend on the rounded number.
  EXPECT_EQ(FormatGrouped(999999.96, 1), "1,000,000.0");
  EXPECT_EQ(FormatGrouped(-123.5), "-124");
  EXPECT_EQ(FormatGrouped(-0.2), "0");
}

}  // namespace
}  // namespace kv
