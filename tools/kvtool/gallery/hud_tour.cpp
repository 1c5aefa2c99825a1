/*
 * Carries a posed airliner through one flight, stopping at each part of the HUD for a visitor to
 * take its picture, and separately pictures the screen before a flight for four kinds of device.
 * Tour keeps one game and one approach for all its steps, so their order matters: each closes,
 * hides or resumes what it brought up before the next one taps anything. The crash comes last, as
 * its step ends on the end screen and goes no further.
 */
#include "kvtool/gallery/hud_tour.h"

#include "aircraft/kv_aircraft.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "hud/hud_manager.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/messages/hud_indicator.h"
#include "hud/navigation/landing_helper.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/posed_flight.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

/// The pilot of the pictures has flown a while: the career total, and the two flights that end the tour, in seconds.
constexpr float kCareerSeconds = 14 * 3600 + 25 * 60;
// Both endings of the mission use this, 1390 seconds, the failed one too.
constexpr float kWonFlightSeconds = 23 * 60 + 10;
constexpr float kCrashedFlightSeconds = 8 * 60 + 40;

// Keeps references to the game and the visitor, so both must outlive it; TourHud uses it up within
// one expression.
class Tour {
 public:
  Tour(Harness& game, float hour, const std::function<void(const std::string&)>& visit)
      : game_(game),
        visit_(visit),
        approach_{.choice = {.aircraft = "arbus_320"},
                  .offset = {-3600, 190, -540},
                  .heading = 81,
                  .speed = 75,
                  .hour = hour} {}

  void Take() {
    GameManager::MenuConfigs.SetSkyHour(approach_.hour);
    GameManager::SetFlightHours(kCareerSeconds);
    game_.StartFlight(approach_.choice);
    OnTheGround();
    Drawers();
    Guidance();
    Ending(true);
    Pause();
    Ending(false);
    Crash();
  }

 private:
  static HUDManager& Hud() { return *GameManager::instance->aircraftUI; }

  // Lets the game run without carrying the aircraft: for the ground, the pause and the end
  // screens. The picture is taken only after the settling time.
  void Show(const std::string& name, double settle = 0.2) {
    game_.Run(settle);
    visit_(name);
  }

  // Carries the aircraft along the approach for these seconds, so that it is still in its pose
  // when the picture is taken.
  void ShowInFlight(const std::string& name, double seconds = 1.5) {
    approach_.Arrive(game_, seconds);
    visit_(name);
  }

  void OnTheGround() {
    GameManager::ShowCalibrateScreen();
    Show("calibrate_touch");
    game_.Tap("Start");
    Show("runway", 3);
    // The same screen is pictured twice, before and after a tilt event. The frame in between lets
    // the game take the event in before the screen is opened again.
    Input::Feed(TiltEvent{});
    game_.Frame();
    GameManager::ShowCalibrateScreen();
    Show("calibrate_tilt");
    game_.Tap("Use Stick");
    game_.Slide("Levers/Flaps", 1);
    game_.Slide("Levers/Throttle", 0.62f);
    game_.Slide("Levers/Trim", -0.3f);
  }

  void Drawers() {
    // "Engines" taps "Engines/Open" and "Engines/Close" and gives the picture "drawer_engines".
    // After closing, the approach goes on for 1.5 seconds before the next drawer.
    for (const std::string drawer : {"Engines", "Autopilot", "Lights"}) {
      approach_.Arrive(game_, 0.1);
      game_.Tap(drawer + "/Open");
      ShowInFlight("drawer_" + ToLower(drawer));
      game_.Tap(drawer + "/Close");
      approach_.Arrive(game_, 1.5);
    }
    game_.Tap("Open Map");
    ShowInFlight("map");
    game_.Tap("Minimap/Close");
  }

  void Guidance() {
    LandingHelper& marker = *LandingHelper::Instance;
    marker.SetTargetActive(true, false, true);
    // The offset is in the aircraft's own axes, 900 ahead, and is turned into a place in the world
    // once, here. The marker is therefore set relative to where the aircraft is now, not to where
    // it is when the picture is taken.
    marker.SetTargetPosition(GameManager::AircraftTransform->TransformPoint({120, 90, 900}));
    GameManager::ChatBox()->showBox("Ease the throttle back to sixty percent, and keep the runway just below the nose.",
                                    true, HUDChatBox::ChatBoxPrefix::Instructor);
    HUDIndicator::ShowAt(HUDIndicator::HUDObjects::SliderThrottle);
    ShowInFlight("tutorial");
    GameManager::ChatBox()->hideBox();
    HUDIndicator::Hide();
    marker.SetTargetActive(false, true, true);

    while (game_.State()["camera"].AsText() != "Clear") game_.Tap("Systems/Camera");
    // The camera button only steps to the next camera, so it is tapped until the state reports the
    // one that is wanted. That works from whichever camera the flight is on.
    ShowInFlight("airliner_display");
    while (game_.State()["camera"].AsText() != "Follow") game_.Tap("Systems/Camera");
  }

  void Pause() {
    game_.Tap("Buttons/Pause");
    // The failures are set off from the pause screen, and show only once the flight has been
    // resumed and has run for 3.6 seconds.
    game_.Tap("Engine Fire");
    game_.Tap("Oil Leak");
    Show("pause");
    game_.Tap("Tabs/Home");
    Show("leave");
    game_.Tap("Stay");
    game_.Tap("Resume");
    ShowInFlight("failures", 3.6);
  }

  /// A mission's ending, without the mission.
  void Ending(bool won) {
    // A posed approach lasts seconds; the end screen is shown as it is after a whole flight.
    GameManager::instance->realFlightTime = kWonFlightSeconds;
    won ? Hud().onMissionCompleteSuccessfull() : Hud().onMissionFail();
    ShowInFlight(won ? "banner_won" : "banner_failed", 1.4);
    // The end screen is pictured about 6.4 seconds after the mission ends: 1.4 for the banner, 4.5
    // here, 0.3 below and 0.2 in Show.
    approach_.Arrive(game_, 4.5);
    game_.Run(0.3);
    if (won) Show("end_won");
    // The end screen is put away after a failed mission as well, though only the won one is
    // pictured, so that the next step finds the flight running.
    Hud().screenEndMission->SetActive(false);
    Hud().onResume();
    approach_.Arrive(game_, 0.3);
  }

  void Crash() {
    GameManager::instance->realFlightTime = kCrashedFlightSeconds;
    Harness::Aircraft()->CrashAirplane(GameManager::WorldOffset(), true, false);
    Show("revive", 5.5);
    game_.Tap("Give Up");
    Show("end_crashed");
  }

  Harness& game_;
  const std::function<void(const std::string&)>& visit_;
  PosedFlight approach_;
};

void ListHudPictures(Sittings& sittings) {
  for (const auto& sitting : {std::pair<std::string, float>{"hud_day", 10}, {"hud_night", 22}}) {
    // The pair is copied into the function, because the sitting is taken after this loop and its
    // list are gone.
    sittings.push_back({sitting.first, [sitting](const Album& album) {
                          Harness game({.pad = false});
                          TourHud(game, sitting.second, [&](const std::string& name) {
                            album.Add(fmt::format("{}/{}", sitting.first, name), game.Shot());
                          });
                        }});
  }
}

KV_GALLERY(ListHudPictures);

/// The screen before a flight, as each kind of device sees it.
void ListReadyPictures(Sittings& sittings) {
  struct Device {
    std::string name;
    bool pad = false;
    std::string key;
    bool tilt = false;
  };
  for (const Device& device : {Device{"touch"}, Device{"touch_and_pad", true}, Device{"touch_and_keys", false, "Down"},
                               Device{"tilt", false, "", true}}) {
    sittings.push_back({"hud_ready/" + device.name, [device](const Album& album) {
                          Harness game({.pad = device.pad});
                          // The tilt event goes in before the flight starts and the key after it,
                          // but both come before the screen opens, which is what the pictures
                          // compare.
                          if (device.tilt) Input::Feed(TiltEvent{});
                          game.StartFlight();
                          if (!device.key.empty()) game.PressKey(device.key);
                          GameManager::ShowCalibrateScreen();
                          game.Run(0.3);
                          album.Add("hud_ready/" + device.name, game.Shot());
                        }});
  }
}

KV_GALLERY(ListReadyPictures);

}  // namespace

void TourHud(Harness& game, float hour, const std::function<void(const std::string&)>& visit) {
  Tour(game, hour, visit).Take();
}

}  // namespace kv::tool
