/*
 * Sends events through SDL itself, with a virtual game controller and pushed events, to check the
 * way from SDL to Input that other tests skip by calling Input::Feed.
 */
#include <SDL.h>

#include "engine/input/input_system.h"
#include "engine/platform/platform_system.h"
#include "support/test_support.h"

namespace kv {
namespace {

TEST(SdlDevices, APadIsPluggedInUsedAndPulledOutAndFingersAndTheBackKeyArrive) {
  // A window of the ordinary kind, which takes SDL's events, on a driver that needs no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Without this SDL drops joystick input while no window of the program has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  Engine engine({.dataFolder = BakedData()});
  engine.Add<PlatformSystem>(PlatformSettings{.window = WindowOptions{.width = 800, .height = 400}});
  engine.Add<InputSystem>();

  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  engine.Run(0.1);
  ASSERT_FALSE(Input::PadNames().empty());
  // The last name is the one to check, as real pads on the machine may come before it.
  EXPECT_NE(Input::PadNames().back(), "");
  // SDL finds a joystick by instance id only once it is open, so this relies on the engine having
  // opened the pad during the run above.
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  engine.Run(0.1);
  EXPECT_EQ(Input::Axis("ELEVATOR"), -1) << "pulling back is nose up";
  EXPECT_TRUE(Input::ButtonHeld("PAUSE"));
  SDL_JoystickDetachVirtual(device);
  engine.Run(0.1);
  EXPECT_EQ(Input::PadNames().back(), "");
  EXPECT_EQ(Input::Axis("ELEVATOR"), 0);

  SDL_Event finger{};
  finger.tfinger.type = SDL_FINGERDOWN;
  // Finger ids have 64 bits; this one would turn into 0 if cut to 32.
  finger.tfinger.fingerId = std::int64_t{1} << 40;
  finger.tfinger.x = finger.tfinger.y = 0.25f;
  SDL_Event back{};
  back.key.type = SDL_KEYDOWN;
  back.key.state = SDL_PRESSED;
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  // Each event is copied because SDL_PushEvent takes a pointer to non-const.
  for (SDL_Event event : {finger, back}) SDL_PushEvent(&event);
  engine.Frame(0.02);
  ASSERT_EQ(Input::TouchCount(), 1);
  // SDL gives fingers as fractions of the window: 0.25 * 800 = 200, and 0.25 * 400 = 100 from the
  // top, which is 300 from the bottom.
  EXPECT_EQ(Input::Touches()[0].position, Vec2(200, 300));
  EXPECT_TRUE(Input::KeyPressed(Key::Escape));
}

}  // namespace
}  // namespace kv
