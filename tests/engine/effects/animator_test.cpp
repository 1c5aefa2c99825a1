/*
 * Builds an object with one child from a template, sets float parameters on its animator and reads
 * the child's pose straight back. No frame is run in between, so a new value has to reach the
 * child within SetFloat itself. The child's template pose, 1 up and turned by 30 degrees, is the
 * base that the expected numbers build on.
 */
#include "engine/effects/animator.h"

#include "engine/effects/effect_components.h"
#include "engine/scene/engine.h"
#include "support/test_support.h"

namespace kv {
namespace {

class AnimatorTest : public testing::Test {
 protected:
  void Make(std::string_view tracks) {
    // Comes before Build, because the template names its components as text.
    RegisterEffectComponents();
    Object* root = Build(fmt::format(R"({{"components": {{"Animator": {{"tracks": [{}]}}}},
        "children": [{{"name": "Part", "position": [0, 1, 0], "rotation": [0, 30, 0]}}]}})",
                                     tracks));
    animator_ = root->Get<Animator>();
    part_ = root->Find("Part");
  }

  Engine engine_;
  Animator* animator_ = nullptr;
  Object* part_ = nullptr;
};

TEST_F(AnimatorTest, KeysAreRelativeToTheTemplatePoseAndHeldBeyondTheirEnds) {
  Make(R"({"parameter": "gear", "target": "Part", "times": [0.2, 0.6, 0.8], "axis": [0, 1, 0], "angles": [0, 80, 60],
           "hideAbove": 0.99})");
  // At 0.4, halfway between the first two keys, the turn is 40, and the template's 30 makes 70. At
  // 0.7 it is 70 + 30 = 100. Beyond the ends the outer keys hold: 60 + 30 and 0 + 30.
  const std::pair<float, float> headings[] = {{0.4f, 70}, {0.7f, 100}, {1e6f, 90}, {-0.1f, 30}};
  for (const auto& [value, heading] : headings) {
    animator_->SetFloat("gear", value);
    EXPECT_NEAR(part_->LocalAngles().y, heading, 0.01) << value;
    EXPECT_EQ(part_->IsActiveSelf(), value < 1) << value;
  }
}

TEST_F(AnimatorTest, TracksAddUpAndLeaveOtherChannelsToTheCode) {
  Make(R"({"parameter": "x", "target": "Part", "offsets": [[-1, 0, 0], [1, 0, 0]]},
          {"parameter": "z", "target": "Part", "offsets": [[0, 0, -1], [0, 0, 1]]})");
  animator_->SetFloat("x", 1);
  EXPECT_EQ(part_->LocalPosition(), Vec3(1, 1, 0)) << "a track rests until its parameter is set";
  part_->SetLocalAngles({0, 75, 0});
  // Zero is a value like any other: it puts the z track on its first key, -1, while the heading
  // set by code stays.
  animator_->SetFloat("z", 0);
  EXPECT_EQ(part_->LocalPosition(), Vec3(1, 1, -1));
  EXPECT_NEAR(part_->LocalAngles().y, 75, 0.01);
}

TEST_F(AnimatorTest, KeysThatDoNotMatchTheTimesAreAFaultAndNoCrash) {
  // Stands before Make so that faults logged during the build are caught too.
  const ErrorLog errors;
  Make(R"({"parameter": "x", "target": "Part", "times": [0, 1], "angles": [0, 1, 2]})");
  animator_->SetFloat("x", 1);
  EXPECT_THAT(errors.Lines(), testing::ElementsAre(testing::HasSubstr("one key for each")));
}

}  // namespace
}  // namespace kv
