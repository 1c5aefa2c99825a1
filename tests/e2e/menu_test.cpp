/*
 * Works the menu by touch and checks what it shows, what it stores in Preferences and what the
 * flight started from it uses. A test builds a Harness, writes any preferences it needs, and only
 * then opens the menu, which reads them. Pickers and Showroom look their objects up in the current
 * scene at each call, so they follow the game from one scene to the next. Where a choice has to
 * survive a restart, two processes run one after the other on one profile folder.
 */
#include "aircraft/engines/kv_fuel_manager.h"
#include "engine/environment/sky.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "kvtool/gallery/menu_tour.h"
#include "menus/aircraft/menu_free_flight_selection.h"
#include "menus/aircraft/selection_button_trace_back.h"
#include "menus/conditions/menu_weather_date.h"
#include "menus/launch/fuel_bar_controller.h"
#include "menus/location/airport_map.h"
#include "menus/menu_audio_manager.h"
#include "menus/showroom/menu_spawn_controller.h"
#include "session/game_manager.h"
#include "support/layout_check.h"
#include "support/test_support.h"
#include "world/weather/weather_manager.h"

namespace kv {
namespace {

using testing::IsEmpty;
using tool::Harness;
using tool::TapThrough;

MenuFreeFlightSelection& Pickers() { return *Scene::Find<MenuFreeFlightSelection>(); }
MenuSpawnController& Showroom() { return *Scene::Find<MenuSpawnController>(); }
std::string TextOf(std::string_view path) { return Harness::FindWidget(path).value().text; }

// For a profile that has yet to confirm its flag. Once that is done the panel no longer comes up,
// and there would be nothing to tap.
void OpenMenu(Harness& game) {
  game.UntilMenu();
  TapThrough(game, {"Panel/Confirm"});
}

void Fly(Harness& game) {
  game.Tap("Screen/Fly");
  game.UntilFlight();
}

/// Without the ad that may greet the player there.
void ReturnToMenu(Harness& game) {
  // Has to be set before the scene is loaded, as it concerns the menu that is about to open.
  Preferences::SetInt("SKIP_NEXT_MENU_INTERSTITIAL", 1);
  game.Load("MenuScene");
  game.UntilMenu();
}

// Returns copies of the names, so a loop can go on over them whatever a choice does to the
// picker's buttons.
std::vector<std::string> NamesOf(const std::vector<Ref<Object>>& buttons) {
  std::vector<std::string> names;
  names.reserve(buttons.size());
  for (const Object* button : buttons) names.push_back(button->Name());
  return names;
}

TEST(Menu, WhatIsChosenByTouchIsFlownAndKept) {
  const TemporaryFolder profile;
  tool::HarnessOptions options;
  options.game.online.profileFolder = profile.Path();
  RunAsNewProcess([&] {
    Harness game(options);
    game.UntilMenu();
    TapThrough(game,
               {"Content/AD", "Panel/Confirm", "Ways/Start", "Family/Picture", "Content/arbus320", "Livery/Picture"});
    // The second entry rather than the first, so that the choice differs from a default at the top
    // of the list.
    const Object* livery = Pickers().liveriesScrollContent->Child(1);
    // This key and "chosen spawn" are the test's own. They are kept with the profile, where the
    // second process can read them.
    Preferences::SetString("chosen livery", livery->Name());
    TapThrough(game, {"Content/" + livery->Name(), "Cities/newyork/Dot"});
    game.Run(2);
    TapThrough(game, {"KJFK", "Earth Panel/Runway"});
    game.Run(1);
    const std::string firstSpawn = Preferences::GetString("DESIRED_SPAWNPOINT");
    // One of these may be the runway already selected, so they are tried in turn until the stored
    // spawn point changes.
    for (const char* runway : {"Runway 31R", "Runway 22L", "Runway 04R", "Runway 13L"}) {
      if (Preferences::GetString("DESIRED_SPAWNPOINT") != firstSpawn) break;
      const auto runwayPoint = [runway] {
        const Vec2 point = Scene::Find<CameraDrag>()->ScreenPointOf(runway);
        // The camera measures y from the bottom of the screen and touches are measured from the
        // top: on a screen 720 high, 500 becomes 220.
        return Vec2(point.x, static_cast<float>(Screen::Height()) - point.y);
      };
      const Vec2 middle{244, 380};
      // Each stroke drags the map 100 pixels away from the runway's side, which brings the runway
      // nearer the middle. If the map keeps up with the finger, a runway 350 pixels off goes to
      // 250, 150 and 50, and the loop ends. Normalized never gets a zero vector here, because a
      // stroke needs a distance above 100.
      for (int stroke = 0; stroke < 6 && Length(runwayPoint() - middle) > 100; ++stroke) {
        game.Drag(middle, middle + Normalized(middle - runwayPoint()) * 100.0f, 0.5);
      }
      game.TapAt(runwayPoint());
    }
    const std::string spawn = Preferences::GetString("DESIRED_SPAWNPOINT");
    ASSERT_NE(spawn, firstSpawn);
    Preferences::SetString("chosen spawn", spawn);
    TapThrough(game, {"Steps/Weather"});
    game.Slide("Weather Slider", 7);
    game.Slide("Time Slider", 18.5f);
    EXPECT_EQ(TextOf("Weather Card/Preset"), "Stormy");
    TapThrough(game, {"Steps/Payload"});
    game.Slide("Tanks/Slider", 50);
    EXPECT_EQ(TextOf("Tanks/Reading"), "Fuel\n50%");

    Fly(game);
    const Data aircraft = game.State();
    EXPECT_EQ(aircraft["aircraft"].AsText(), "Corvan 150");
    EXPECT_THAT(aircraft["livery"].AsText(), testing::EndsWith(Preferences::GetString("chosen livery")));
    EXPECT_NEAR(Scene::Find<KVFuelManager>()->GetFuelNormalized(), 0.5f, 0.02f);
    // Dropping the seven characters of "Runway " leaves "31R", which stof reads as 31, so the
    // heading should be near 310. The remainder keeps the difference between -180 and 180: a
    // heading of 359 on runway 01 is 11 degrees off, not 349.
    EXPECT_NEAR(std::remainder(aircraft["heading"].AsFloat() - std::stof(spawn.substr(7)) * 10, 360), 0, 20);
    EXPECT_TRUE(Scene::FindObject("KJFK", Search::All));
    EXPECT_EQ(Scene::Find<WeatherManager>()->Preset, WeatherPreset::Stormy);
    EXPECT_NEAR(Sky::Current()->cycle.hour, 18.5f, 0.1f);
    // Leaving takes two rounds of tab and "Quit": the first ends the flight, the second leaves its
    // end screen.
    for (const char* control : {"Buttons/Pause", "Tabs/Free Flight", "Quit", "Tabs/Free Flight", "Quit"}) {
      game.Tap(control);
      game.Run(0.2);
    }
    game.UntilMenu();
    game.Run(6);
    // This return doesn't go through ReturnToMenu, so an ad does appear and has to be closed
    // before the menu can be used.
    game.Tap("Card/Close");
    game.Run(0.5);
    TapThrough(game, {"Steps/Payload"});
    // The choices must hold in the running game as well; the second process checks what was
    // written to disk.
    EXPECT_EQ(TextOf("Tanks/Reading"), "Fuel\n50%");
    EXPECT_EQ(Showroom().lastAircraftLoaded, "arbus_320");
    EXPECT_EQ(game.Errors(), 0);
  });
  RunAsNewProcess([&] {
    Harness game(options);
    game.UntilMenu();
    // The flag was confirmed in the first process, so the panel must not ask again.
    EXPECT_FALSE(Harness::FindWidget("Panel/Confirm"));
    EXPECT_EQ(Preferences::GetInt("FLAG_SELECTED"), 1);
    EXPECT_EQ(Showroom().lastAircraftLoaded, "arbus_320");
    EXPECT_EQ(Pickers().liveryNameSelected, Preferences::GetString("chosen livery"));
    TapThrough(game, {"Tabs/Free Flight"});
    EXPECT_EQ(Preferences::GetString("FREEFLIGHT_AIRPORT"), "KJFK");
    EXPECT_EQ(Preferences::GetString("DESIRED_SPAWNPOINT"), Preferences::GetString("chosen spawn"));
  });
}

TEST(Menu, EveryAircraftAndLiveryCanBeChosen) {
  Harness game;
  OpenMenu(game);
  // A list of one entry doesn't open.
  const auto choose = [&game](const std::string& picker, const std::string& name, size_t entries) {
    // The picker stays shut for a single entry, which is then already the chosen one.
    if (entries > 1) TapThrough(game, {picker + "/Picture", "Content/" + name});
  };
  const std::vector<std::string> families = NamesOf(Pickers().familyButtons);
  EXPECT_EQ(families.size(), 22);
  for (const std::string& family : families) {
    choose("Family", family, families.size());
    for (const std::string& id : NamesOf(Pickers().aircraftButtons)) {
      choose("Aircraft", id, Pickers().aircraftButtons.size());
      // Among them is "boeing_747_vc25", which is another model than the "boeing_747" that its id contains.
      ASSERT_EQ(Showroom().lastAircraftLoaded, id.ends_with("_f") ? id.substr(0, id.size() - 2) : id);
      EXPECT_EQ(Preferences::GetString("MENU_FREE_FLIGHT_LAST_AIRCRAFT_SELECTED"), id);
      EXPECT_FALSE(Pickers().lstLiveryButtons.empty()) << id;
      for (const Object* livery : Pickers().lstLiveryButtons) {
        choose("Livery", livery->Name(), Pickers().lstLiveryButtons.size());
        // The showroom knows a livery by number, and numberAux is the number its button stands
        // for.
        EXPECT_EQ(Showroom().lastLiveryLoaded, livery->Get<SelectionButtonTraceBack>()->numberAux) << id;
      }
    }
  }
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Menu, FiveLaunchesEmptyTheFuelBarAndAVideoFillsIt) {
  Harness game;
  OpenMenu(game);
  const auto level = [] { return FuelBarController::instance->MyImg->fillAmount; };
  // The first of these flights is three taps from a first start.
  for (int left = 5; left > 0; --left) {
    // Read before each flight: 1, 0.8, 0.6, 0.4 and 0.2. The fifth launch takes the last step to
    // 0.
    EXPECT_FLOAT_EQ(level(), static_cast<float>(left) / 5);
    TapThrough(game, {"Ways/Start"});
    Fly(game);
    ReturnToMenu(game);
  }
  EXPECT_EQ(level(), 0);
  // With the bar empty, "Screen/Fly" leads to the offer of a video instead of a flight.
  TapThrough(game, {"Ways/Start", "Screen/Fly", "Buttons/Watch"});
  EXPECT_TRUE(game.RunUntil([&] { return level() == 1; }, 20));
  EXPECT_FALSE(Harness::FindWidget("Buttons/Watch"));
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Menu, BadPreferencesOpenOnDefaults) {
  Harness game;
  // Written before the menu opens and reads them. They cover an aircraft that doesn't exist,
  // numbers out of range and text where a number belongs.
  Preferences::SetInt("IS_MENU_VIRGIN", 6969);
  Preferences::SetString("MENU_FREE_FLIGHT_LAST_AIRCRAFT_SELECTED", "gone");
  Preferences::SetInt("MENU_FREE_FLIGHT_LAST_FAMILY_SELECTED", 3);
  Preferences::SetFloat("OPTIONS_VOLUME_MASTER", 40);
  Preferences::SetString("OPTIONS_VOLUME_MUSIC", "loud");
  for (const char* key : {"MENU_FREE_FLIGHT_LAST_LIVERY_OF_air_grob", "FLAG_SELECTED", "LAST_MISSION_CATEGORY"}) {
    Preferences::SetInt(key, 9999);
  }
  OpenMenu(game);
  EXPECT_EQ(Showroom().lastAircraftLoaded, "air_grob");
  EXPECT_EQ(Showroom().lastLiveryLoaded, 0);
  // The volume of 40 must not get through, nor may the text silence the music.
  EXPECT_EQ(MenuAudioManager::volumeMaster * MenuAudioManager::volumeMusic, 1);
  TapThrough(game, {"Tabs/Missions"});
  EXPECT_EQ(Preferences::GetString("MISSION_SELECTED_PREFAB"), "Private 1 - First Flight");
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Menu, TheFirstOpenMissionIsOfferedAndFlownInTheChosenAircraft) {
  Harness game;
  // A win is stored under "MISSION_" and the mission's name, so this makes the second mission the
  // first open one.
  Preferences::SetInt("MISSION_Private 1 - First Flight", 1);
  OpenMenu(game);
  TapThrough(game, {"Ways/Career", "Slots/cezna172"});
  EXPECT_EQ(TextOf("Briefing/Number"), "Mission 2");
  EXPECT_EQ(Showroom().lastAircraftLoaded, "cezna_172");
  Fly(game);
  EXPECT_EQ(Preferences::GetString("GAME_MODE"), "MISSION");
  EXPECT_EQ(Preferences::GetString("MISSION_AIRCRAFT"), "cezna_172");
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Menu, TheDayFollowsTheLengthOfTheMonth) {
  Harness game;
  OpenMenu(game);
  TapThrough(game, {"Ways/Start", "Steps/Weather"});
  EXPECT_TRUE(MenuConfiguration::UseSystemTime);
  EXPECT_EQ(TextOf("Weather Card/Time"), "10:00\nAM");
  const MenuWeatherDate& date = *Scene::Find<MenuWeatherDate>();
  // Pages count from 0: month 0 is January, day 30 is the 31st and year page 74 is 2024. The 31st
  // has to be set while the month has one; moving to February then cuts it to 29, and the change
  // to 2023 cuts it to 28.
  date.monthScrollSnap->GoToPage(0);
  date.dayScrollSnap->GoToPage(30);
  date.yearScrollSnap->GoToPage(2024 - 1950);
  date.monthScrollSnap->GoToPage(1);
  EXPECT_EQ(date.dateText->text, "Thursday, February 29, 2024");
  date.yearScrollSnap->GoToPage(2023 - 1950);
  EXPECT_EQ(GameManager::MenuConfigs.SkyDay(), 28);
}

TEST(Menu, OptionsTakeEffectAtOnceInTheMenuAndInAFlight) {
  Harness game;
  OpenMenu(game);
  TapThrough(game, {"Tabs/Options", "Units/Metric"});
  game.Slide("Effects/Slider", 0.5f);
  EXPECT_NEAR(GameManager::MaxAircraftVolume, 0.5f, 0.01f);
  EXPECT_FALSE(GameManager::MenuConfigs.IsImperial());
  TapThrough(game, {"Options Panel/Panel/Close", "Ways/Start"});
  Fly(game);
  // Opens the same options from the pause screen, to see that they work there and that the volume
  // set in the menu came along.
  for (const char* control : {"Buttons/Pause", "Tabs/Options", "Touch Steering/Stick"}) {
    game.Tap(control);
    game.Run(0.2);
  }
  EXPECT_THAT(LayoutFaults(), IsEmpty());
  EXPECT_EQ(Preferences::GetString("OPTIONS_CONTROLLER"), "JOYSTICK");
  EXPECT_NEAR(GameManager::MaxAircraftVolume, 0.5f, 0.01f);
  for (const char* control : {"Options Panel/Panel/Close", "Resume"}) {
    game.Tap(control);
    game.Run(0.2);
  }
  // The stick can be looked for only after the panel is closed and the flight resumed.
  EXPECT_TRUE(Harness::FindWidget("Joystick"));
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Menu, EveryScreenFitsEveryShape) {
  Harness game;
  tool::TourMenu(game, [&](const std::string& screen) {
    for (const auto& shape : kScreenShapes) {
      shape.Apply();
      // Gives the layout time to follow the new shape before it is measured.
      game.Run(0.1);
      EXPECT_THAT(LayoutFaults(), IsEmpty()) << screen << " at " << shape.name;
    }
    kScreenShapes[0].Apply();
    game.Run(0.1);
  });
  EXPECT_EQ(game.Errors(), 0);
}

}  // namespace
}  // namespace kv
