/*
 * Feeds raw device events into Input and reads back touches, keys and named actions after whole
 * engine frames. The fixture's Frame queues events and then steps the engine once, so several
 * events given together arrive within the same frame. Touch and mouse events count y downwards,
 * while Input reports it upwards. Input is reached through static calls, so tests that change
 * focus or bindings put them back at the end.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "support/test_support.h"

namespace kv {
namespace {

using enum TouchEvent::Phase;

class InputTest : public testing::Test {
 protected:
  InputTest() { engine.Add<InputSystem>(); }

  void Frame(std::initializer_list<DeviceEvent> events = {}) {
    // A refused event fails the test here; events meant to be refused go to Input::Feed directly.
    for (const DeviceEvent& event : events) EXPECT_TRUE(Input::Feed(event));
    engine.Frame(0.02);
  }

  Engine engine{{.dataFolder = BakedData()}};
};

TEST_F(InputTest, TapsWithinOneFrameAreAllSeenWhereTheyHappened) {
  Frame({TouchEvent{0, Down, {10, 20}}, TouchEvent{0, Up, {15, 20}}, TouchEvent{0, Down, {90, 20}},
         TouchEvent{0, Up, {90, 20}}});
  // The four events come out one phase a frame, in order, so a quick tap is not lost. The y of 20
  // reads as 700, counted from the bottom of a window 720 high.
  const std::pair<TouchPhase, float> expected[] = {
      {TouchPhase::Began, 10}, {TouchPhase::Ended, 15}, {TouchPhase::Began, 90}, {TouchPhase::Ended, 90}};
  for (const auto& [phase, x] : expected) {
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].phase, phase);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(x, 700));
    EXPECT_EQ(Input::MousePressed(), phase == TouchPhase::Began);
    Frame();
  }
  EXPECT_EQ(Input::TouchCount(), 0);

  Frame({KeyEvent{"g", true}, KeyEvent{"g", false}, KeyEvent{"G", true}});
  // Two presses in one frame show as pressed in two frames running. The third frame sees the key
  // merely held. "g" and "G" are the same key.
  for (const bool pressed : {true, true, false}) {
    EXPECT_EQ(Input::ButtonPressed("LANDING_GEAR"), pressed);
    EXPECT_TRUE(Input::KeyHeld(Key::G));
    Frame();
  }
}

TEST_F(InputTest, TheMouseIsAFingerBesideOthersAndLosingFocusLetsGoOfAll) {
  Frame({MouseMoveEvent{{100, 100}}, MouseButtonEvent{0, true}, TouchEvent{3, Down, {5, 5}}, KeyEvent{"Space", true}});
  Frame({MouseMoveEvent{{110, 90}}, MouseMoveEvent{{130, 80}}});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(Input::Touches()[0].IsMouse());
  // Both moves of the frame add up: 10 + 20 to the right, and 10 + 10 upwards once y is turned
  // round.
  EXPECT_EQ(Input::Touches()[0].delta, Vec2(30, 20));
  EXPECT_EQ(Input::MouseDelta(), Vec2(30, 20));
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Stationary);

  Application::SetFocus(false);
  Frame();
  // Canceled rather than Ended, so that losing the window is not taken for a tap.
  for (const Touch& touch : Input::Touches()) EXPECT_EQ(touch.phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::KeyHeld(Key::Space) || Input::MouseHeld());
  // Focus is not part of the fixture, so it is given back for the tests that follow.
  Application::SetFocus(true);
}

TEST_F(InputTest, KeysRampAnAxisSticksSetItAndALeverStays) {
  Frame({KeyEvent{"Down", true}, KeyEvent{"Left Shift", true}});
  // After one frame of 0.02 seconds the key has moved the axis only a little; full deflection
  // comes within the following second.
  EXPECT_THAT(Input::Axis("ELEVATOR"), testing::AllOf(testing::Lt(0), testing::Gt(-0.1f)));
  EXPECT_GT(Input::LeverMotion("THROTTLE"), 0);
  engine.Run(1);
  EXPECT_EQ(Input::Axis("ELEVATOR"), -1);
  const float throttle = Input::Axis("THROTTLE");
  Frame({KeyEvent{"Down", false}, KeyEvent{"Left Shift", false}});
  engine.Run(1);
  EXPECT_EQ(Input::Axis("ELEVATOR"), 0);
  // Unlike the elevator, a lever does not spring back when its key is let go.
  EXPECT_EQ(Input::Axis("THROTTLE"), throttle);

  // The values fit a dead zone of 0.12 with the rest stretched over the full range: 0.05 reads as
  // 0, and 0.56 as (0.56 - 0.12) / 0.88 = 0.5.
  for (const auto& [stick, axis] : {std::pair{-1.0f, -1.0f}, {0.05f, 0.0f}, {0.56f, 0.5f}}) {
    Frame({PadEvent{"leftx", stick}});
    EXPECT_NEAR(Input::Axis("AILERON"), axis, 1e-4);
  }
}

TEST_F(InputTest, AnUnpluggedPadKeepsItsPlaceAndLetsGo) {
  Frame({PadConnectionEvent{0, true, "One"}, PadConnectionEvent{1, true, "Two"}, PadEvent{"righttrigger", 1, 0}});
  EXPECT_EQ(Input::Axis("RUDDER"), 1);
  Frame({PadConnectionEvent{0, false}});
  // The empty name keeps the second pad at index 1, so its events still go to the same pad.
  EXPECT_THAT(std::vector(Input::PadNames().begin(), Input::PadNames().end()), testing::ElementsAre("", "Two"));
  EXPECT_EQ(Input::Axis("RUDDER"), 0);
}

TEST_F(InputTest, NonsenseIsRefusedAndMissingDevicesReadAsAtRest) {
  const DeviceEvent events[] = {KeyEvent{"Any", true},  PadEvent{"wheel", 1},      PadEvent{"a", 1, 99},
                                PadEvent{"leftx", NAN}, MouseButtonEvent{7, true}, TiltEvent{Vec3(NAN)}};
  for (const DeviceEvent& event : events) EXPECT_FALSE(Input::Feed(event)) << event.index();
  Frame();
  // The refused NaN tilt must not count as a sign of an accelerometer.
  EXPECT_FALSE(Input::HasAccelerometer());
  EXPECT_EQ(Input::Acceleration(), Vec3(0, 0, -1));
  Frame({TiltEvent{{0.4f, 0, -0.9f}}});
  EXPECT_TRUE(Input::HasAccelerometer());
}

TEST_F(InputTest, RebindingTakesTheControlQuietlyAndOutlastsARestart) {
  Input::Actions().Listen("LANDING_GEAR", ActionSide::Positive, ControlDevice::Keyboard);
  Frame({KeyEvent{"Escape", true}});
  EXPECT_FALSE(Input::Actions().IsListening() || Input::KeyPressed(Key::Escape)) << "giving up must not also go back";

  Input::Actions().Listen("LANDING_GEAR", ActionSide::Positive, ControlDevice::Keyboard);
  Frame({KeyEvent{"L", true}});
  // The press that sets a binding must not also trigger the action it has just been bound to.
  EXPECT_FALSE(Input::ButtonPressed("LANDING_GEAR"));

  // Adding the system anew plays the restart: the binding has to come back from where it was
  // stored, not from memory.
  engine.Add<InputSystem>();
  Frame({KeyEvent{"G", true}});
  EXPECT_FALSE(Input::ButtonPressed("LANDING_GEAR"));
  Frame({KeyEvent{"L", true}});
  EXPECT_TRUE(Input::ButtonPressed("LANDING_GEAR"));
  // L belongs to the lights by default; binding it to the gear takes it away there, so one key
  // does not work both.
  EXPECT_FALSE(Input::ButtonPressed("LIGHTS_SWITCH"));
  EXPECT_EQ(Input::Actions().BindingTitle("LANDING_GEAR", ActionSide::Positive, ControlDevice::Pad), "B");

  // Also clears the stored binding, which would otherwise reach later tests.
  Input::Actions().RestoreDefaults();
  engine.Add<InputSystem>();
  EXPECT_EQ(Input::Actions().BindingTitle("LIGHTS_SWITCH", ActionSide::Positive, ControlDevice::Keyboard), "L");
}

}  // namespace
}  // namespace kv
