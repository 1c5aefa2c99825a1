/*
 * Plays the on-screen controls of a flight as a pilot would, with fingers, keys and a pad, and
 * checks what reaches the aircraft and what the screen shows. Each test starts a HudFlight, finds
 * widgets by their path, sends input and then runs the game for a while, because levers, hints and
 * messages take time to move, appear or go. Input passes through the HUD to the aircraft's
 * channels, so tests compare both ends. A finger or key that was put down stays down until it is
 * released, also across later steps.
 */
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "hud/controls/hud_camera.h"
#include "hud/controls/hud_joystick.h"
#include "hud/hud_flight.h"
#include "hud/messages/hud_indicator.h"
#include "hud/messages/hud_input_blocker.h"
#include "kvtool/harness/posed_flight.h"

namespace kv::tool {
namespace {

using enum KVControllerSurface;
using Phase = TouchEvent::Phase;

// Reads the value that has arrived at the aircraft, whereas the HUD's GetInput gives the value on
// the screen's side.
float Channel(KVControllerSurface surface) { return Harness::Aircraft()->Channel(surface); }

TEST(HudControls, TwoThumbsWorkTheStickAndTheRudderAndBothCentreWhenLetGo) {
  HudFlight game;
  EXPECT_FALSE(game.Shows("Joystick"));
  // The stick isn't shown at first, so it is chosen in the pause menu, which also stores the
  // choice.
  game.Tap("Buttons/Pause");
  game.Tap("Steering/Stick");
  game.Tap("Resume");
  EXPECT_EQ(Preferences::GetString("OPTIONS_CONTROLLER", ""), "JOYSTICK");

  const Rect stick = game.FindWidget("Joystick")->rect;
  const Rect rudder = game.FindWidget("Levers/Rudder")->rect;
  game.Finger(Phase::Down, stick.Center(), 1);
  game.Finger(Phase::Down, rudder.Center(), 2);
  // Ten units beyond the right and the upper edge, since y grows downwards here. The channels
  // still stop at 1, as the rudder does at -1 for a finger at the left edge of the screen.
  game.Finger(Phase::Move, {stick.Max().x + 10, stick.y - 10}, 1);
  game.Finger(Phase::Move, {0, rudder.y}, 2);
  game.Run(0.2);
  EXPECT_EQ(Vec3(Channel(AILERON), Channel(ELEVATOR), Channel(RUDDER)), Vec3(1, 1, -1));
  const HUDJoystick& joystick = *Scene::Find<HUDJoystick>();
  // The knob stays inside the stick: its centre moves at most half the difference of the two
  // widths.
  EXPECT_NEAR(Length(joystick.rectCenter->anchoredPosition), (stick.width - joystick.rectCenter->Size().x) / 2, 0.01f);

  game.Finger(Phase::Up, {}, 1);
  game.Finger(Phase::Up, {0, rudder.y}, 2);
  game.Run(0.4);
  EXPECT_EQ(Vec3(Channel(AILERON), Channel(ELEVATOR), Channel(RUDDER)), Vec3(0));
  // A stick at rest doesn't lock the keys out.
  Input::Feed(KeyEvent{"Left", true});
  game.Run(1);
  EXPECT_EQ(Channel(AILERON), -1);
}

TEST(HudControls, KeysMoveTheOnScreenControlsUnlessAMissionHasLockedThem) {
  HudFlight game({.aircraft = "arbus_320"});
  HUDManager& hud = game.Hud();
  game.HoldKey("Left Shift", 1);
  EXPECT_NEAR(hud.GetInput(THROTTLE), 0.55f, 0.03f);
  EXPECT_EQ(Channel(THROTTLE), hud.GetInput(THROTTLE));
  // Each of these is less than the dead zone.
  for (int press = 0; press < 8; ++press) game.HoldKey("Z", 2.0 / 60);
  EXPECT_EQ(Channel(ELEVATOR_TRIM), 0);
  // Short presses add up even while the channel still shows 0. Eight leave it there, and fifteen
  // bring it to about -0.15, or 0.01 for each press. Had the first eight been lost, it would be
  // near -0.07.
  for (int press = 0; press < 7; ++press) game.HoldKey("Z", 2.0 / 60);
  EXPECT_NEAR(Channel(ELEVATOR_TRIM), -0.15f, 0.02f);
  game.PressKey("F");
  game.PressKey("P");
  game.PressKey("C");
  Input::Feed(KeyEvent{"Space", true});
  game.Run(0.2);
  EXPECT_GT(hud.GetInput(FLAP_OPEN), 0);
  EXPECT_EQ(game.FindWidget("Systems/Spoiler")->value, 1);
  EXPECT_EQ(hud.hudCamera->cameraIndex, 1);
  EXPECT_EQ(hud.GetInput(WHEEL_BRAKE), 1);

  const float throttle = hud.GetInput(THROTTLE);
  const Image& card = *hud.slideThrottle->Get<Image>();
  const float opacity = card.color.a;
  game.Aircraft()->inputManager->SetEnabled(false);
  // Two freezes at 0.5 leave a quarter of the opacity, 0.5 * 0.5. A single unfreeze below has to
  // bring back all of it.
  hud.inputBlocker->FreezeUI(0.5f);
  hud.inputBlocker->FreezeUI(0.5f);
  game.HoldKey("Left Shift", 0.5);
  game.Tap("Levers/Throttle");
  // Neither the key nor the tap may move a frozen lever, but the pause button has to stay usable.
  EXPECT_EQ(hud.GetInput(THROTTLE), throttle);
  EXPECT_FLOAT_EQ(card.color.a, opacity / 4);
  EXPECT_TRUE(game.Offers("Buttons/Pause"));
  hud.inputBlocker->UnfreezeUI();
  EXPECT_EQ(card.color.a, opacity);
}

TEST(HudControls, AnAirlinersGearFlapsReverserAndPushBack) {
  HudFlight game({.aircraft = "arbus_320"});
  game.Run(3);
  game.Tap("Gear/Up");
  EXPECT_EQ(game.State()["message"].AsText(), "Gear locked. Take off first.");
  game.Tap("Open Map");
  EXPECT_FALSE(game.Shows("Minimap/Close"));
  game.Hold("Systems/Pushback", 3);
  EXPECT_LT(game.Instruments().GetAirspeedMSSigned(), -0.1f);
  game.Run(2);
  EXPECT_TRUE(game.State()["message"].IsNull()) << "gone once there was time to read it";

  const int detents = static_cast<int>(game.Instruments().GetFlapAngles().size());
  game.Slide("Levers/Flaps", 1);
  // Detents count from 0, so the top of the lever is one less than their number.
  EXPECT_EQ(game.Number("flaps"), detents - 1);
  // The lever falls back to the detent below, even where the next is nearer.
  game.Slide("Levers/Flaps", 1.7f / static_cast<float>(detents - 1));
  // At 1.7 steps the nearest detent would be 2, but the lever has to settle on 1.
  EXPECT_EQ(game.Number("flaps"), 1);

  // This finger isn't lifted before the throttle is opened. Opening it has to hide the reverser
  // and bring its channel to 0 all the same.
  game.Finger(Phase::Down, game.MiddleOf("Levers/Reverser"), 1);
  EXPECT_GT(Channel(REVERSER), 0.4f);
  game.Slide("Levers/Throttle", 0.5f);
  game.Frame();
  EXPECT_FALSE(game.Shows("Levers/Reverser"));
  EXPECT_EQ(Channel(REVERSER), 0);

  const PosedFlight aloft{.offset = {0, 900, 0}, .speed = 100};
  aloft.Arrive(game, 1);
  EXPECT_FALSE(game.Shows("Systems/Pushback"));
  game.Slide("Levers/Throttle", 0);
  Input::Feed(KeyEvent{"R", true});
  game.Run(0.5);
  // Shows that the key was noticed, so the closed reverser below is due to being in the air and
  // not to missing input.
  EXPECT_GT(Input::Axis("REVERSER"), 0.5f);
  EXPECT_EQ(game.Instruments().GetEngines()[0]->reverse_position, 0);
  game.Tap("Gear/Up");
  // While the gear travels, neither direction can be chosen.
  EXPECT_FALSE(game.Offers("Gear/Up") || game.Offers("Gear/Down"));
  // Posed in the air once more, so that the aircraft keeps flying for the 15 seconds that the gear
  // is given to finish.
  aloft.Arrive(game, 15);
  EXPECT_EQ(game.State()["gear"].AsText(), "CLOSED");
  EXPECT_TRUE(game.Offers("Gear/Down"));
  game.PressKey("G");
  aloft.Arrive(game, 15);
  EXPECT_TRUE(game.Offers("Gear/Up"));
}

TEST(HudControls, ControlsThatAnAircraftLacksLeaveNoGap) {
  HudFlight game({.aircraft = "arbus_320"});
  // Measured on the airliner before the helicopter replaces it. The helicopter's brake, camera and
  // trim have to move exactly into these places.
  const Vec2 gear = game.MiddleOf("Gear/Up");
  const Vec2 spoiler = game.MiddleOf("Systems/Spoiler");
  const Vec2 flaps = game.MiddleOf("Levers/Flaps");
  game.StartFlight({.aircraft = "heli_ranger"});
  game.Run(4);
  EXPECT_EQ(game.MiddleOf("Systems/Brake"), gear);
  EXPECT_EQ(game.MiddleOf("Systems/Camera"), spoiler);
  EXPECT_EQ(game.MiddleOf("Levers/Trim"), flaps);
  for (const char* path : {"Gear/Up", "Systems/Spoiler", "Systems/Pushback", "Levers/Flaps", "Levers/Reverser"}) {
    EXPECT_FALSE(game.Shows(path)) << path;
  }
}

TEST(HudControls, TheTutorialPointsAtAControlAndTheTiltHintBecomesTheStick) {
  HudFlight game;
  const HUDIndicator& indicator = *HUDIndicator::instance;
  // The indicator's screen position counts y from the bottom and MiddleOf from the top, hence 720
  // - y. The pointer must be fully drawn and less than one unit from the control's middle plus the
  // offset.
  const auto pointsAt = [&](std::string_view path, Vec2 offset) {
    const Vec2 pointer = indicator.rectTranform->ScreenPosition();
    return indicator.image->fillAmount == 1 && Distance({pointer.x, 720 - pointer.y}, game.MiddleOf(path) + offset) < 1;
  };
  HUDIndicator::ShowAt(HUDIndicator::HUDObjects::None);
  HUDIndicator::ShowSpecialControl(HUDIndicator::SpecialControlDisplays::Accelerometer);
  // Longer than the pointer takes to fill or empty. Looking sooner could catch it half drawn.
  game.Run(0.6);
  EXPECT_EQ(indicator.image->fillAmount, 0);
  EXPECT_TRUE(game.Shows("ROLL"));
  HUDIndicator::ShowAt(HUDIndicator::HUDObjects::SliderRudder);
  game.Run(0.6);
  // The offset is found by its place in defaultConfigs, 3 for the rudder and 7 for the stick
  // below, so reordering that list breaks these checks.
  EXPECT_TRUE(pointsAt("Levers/Rudder", indicator.defaultConfigs[3].offset));

  GameManager::ShowCalibrateScreen();
  game.Tap("Use Stick");
  // The same request as before, but once the stick has been chosen it points at the stick instead
  // of showing the tilt hint. Hiding it takes the same name too.
  HUDIndicator::ShowSpecialControl(HUDIndicator::SpecialControlDisplays::Accelerometer);
  game.Run(0.6);
  EXPECT_TRUE(pointsAt("Joystick", indicator.defaultConfigs[7].offset));
  HUDIndicator::HideSpecialControl(HUDIndicator::SpecialControlDisplays::Accelerometer);
  game.Run(0.6);
  EXPECT_EQ(indicator.image->fillAmount, 0);
}

TEST(HudCalibrate, TellsATouchPlayerOfTheStickAndSlidersAndListsOnlyTheDevicesThatAreThere) {
  {
    // No pad and no key pressed yet: touch is all that the game knows of. The block ends this game
    // before the one with a pad starts.
    HudFlight game({}, {.pad = false});
    EXPECT_TRUE(game.Shows("Joystick")) << "a device with nothing else to steer by starts with the stick";
    EXPECT_EQ(Preferences::GetString("OPTIONS_CONTROLLER", ""), "JOYSTICK");
    GameManager::ShowCalibrateScreen();
    game.Run(0.2);
    for (const char* card : {"Touch/Stick/Title", "Touch/Sliders/Title", "Touch/Buttons/Title"}) {
      EXPECT_TRUE(game.Shows(card)) << card;
    }
    EXPECT_FALSE(game.Shows("Listed/Caption") || game.Shows("Bindings/ELEVATOR/Label"));
    EXPECT_FALSE(game.Shows("Use Stick"));
    // A key pressed tells that there is a keyboard; the back key doesn't, as a phone has one.
    game.PressKey("Escape");
    GameManager::ShowCalibrateScreen();
    game.Run(0.2);
    EXPECT_FALSE(game.Shows("Listed/Caption"));
    game.PressKey("Q");
    EXPECT_EQ(game.TextOf("Listed/Caption"), "OR WITH THE KEYS");
    EXPECT_EQ(game.TextOf("Bindings/RUDDER/Label"), "Q  /  E");
    // Now that there is a keyboard to steer by, switching to the stick is a choice, which it
    // wasn't above.
    EXPECT_TRUE(game.Offers("Use Stick"));
  }
  HudFlight game;
  GameManager::ShowCalibrateScreen();
  game.Run(0.2);
  EXPECT_TRUE(game.Shows("Touch/Stick/Title"));
  EXPECT_EQ(game.TextOf("Listed/Caption"), "OR ON THE PAD");
  EXPECT_EQ(game.TextOf("Bindings/WHEEL_BRAKE/Label"), "A");
  game.Tap("Start");
  EXPECT_FALSE(game.Shows("Joystick")) << "with a pad the steering stays as it was chosen";
}

TEST(HudControls, TheListOfKeysBelongsToTheDesktopLayout) {
  HudFlight game;
  game.PressKey("H");
  EXPECT_FALSE(game.Shows("Key Help/Hint") || game.Shows("Key Help/List/Label"));
  // Searches inactive objects as well, because the key list is switched off in this layout.
  Object& help = *Scene::FindObject("Key Help", Search::All);
  // The parent comes first and gets a frame, since an object under an inactive parent would stay
  // inactive itself.
  help.Parent()->SetActive(true);
  game.Frame();
  help.SetActive(true);
  game.PressKey("H");
  EXPECT_THAT(game.TextOf("Key Help/List/Label"),
              testing::AllOf(testing::StartsWith("Input key/axis map\n\n"), testing::HasSubstr("\nG - ")));
  game.Tap("Key Help/Hint");
  game.PressKey("H");
  EXPECT_FALSE(game.Shows("Key Help/Hint") || game.Shows("Key Help/List/Label"));
}

TEST(HudControls, AFlightThatEndsInTheCockpitLeavesTheNextItsOutsideSounds) {
  HudFlight game;
  // The flag is static and outlives the flight, so the next one has to clear it.
  game.Aircraft()->ChangeCameraView(true);
  game.StartFlight({});
  EXPECT_FALSE(KVAircraftSoundManager::isInsideCockpit);
}

TEST(HudPause, OpensByItselfForAnIdlePilotOrALostPadAndNeverResumesBlind) {
  HudFlight game;
  const auto paused = [&] { return game.State()["paused"].AsBool(); };
  // Ten frames a second keep five minutes of idling quick to run.
  game.SetFramesPerSecond(10);
  game.Run(295);
  EXPECT_FALSE(paused());
  // Brings the idle time to about 310 seconds, so the limit lies between 295 and 310.
  game.Run(15);
  EXPECT_TRUE(game.Offers("Resume"));
  game.PressKey("Escape");
  EXPECT_FALSE(paused());

  Input::Feed(PadConnectionEvent{.connected = false});
  game.Run(4);
  EXPECT_TRUE(paused() && game.Shows("Pad Changed/Heading"));
  // The notice about the pad goes by itself, while the game stays paused: the next tap is made in
  // the pause menu.
  game.Run(2);
  EXPECT_FALSE(game.Shows("Pad Changed/Heading"));

  // Without the pad, and with no key pressed yet, there is nothing to list until a key is.
  game.Tap("Steering/Calibrate");
  EXPECT_FALSE(game.Shows("Bindings/ELEVATOR/Label"));
  game.PressKey("Down");
  EXPECT_EQ(game.TextOf("Bindings/ELEVATOR/Label"), "Down  /  Up");
  // One press of the back key leaves the calibration and the pause together, and the levers can be
  // used again.
  game.PressKey("Escape");
  EXPECT_FALSE(paused());
  EXPECT_TRUE(game.Offers("Levers/Throttle"));
}

}  // namespace
}  // namespace kv::tool
