/*
 * Drives the aircraft showroom and the location menu through the harness, mostly by touch, and
 * checks what is on screen against what the preferences hold. The showroom tests load aircraft and
 * liveries, switch between the menu's poses and check the camera, lights and cover. The location
 * tests turn the globe, pan and zoom the airport map, and compare the city, airport and spawn
 * point that Choice reads back. Stored values that a test wants the menu to find must be written
 * before OpenLocation.
 */
#include <gmock/gmock.h>

#include <set>

#include "aircraft/kv_aircraft.h"
#include "engine/assets/asset_types.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/environment/sky.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/widgets.h"
#include "kvtool/harness/showroom_steps.h"
#include "menus/location/airport_map.h"
#include "menus/location/city_marker.h"
#include "menus/location/earth_canvas_managers.h"
#include "menus/showroom/menu_camera_animation.h"
#include "menus/showroom/menu_spawn_controller.h"
#include "support/layout_check.h"
#include "support/test_support.h"

namespace kv::tool {
namespace {

using ::testing::IsEmpty;

MenuSpawnController& Showroom() { return *Scene::Find<MenuSpawnController>(); }

std::string Choice() {
  return Preferences::GetString(kCityKey) + " " + Preferences::GetString(kAirportKey) + " " +
         Preferences::GetString(kSpawnPointKey);
}

// Converts between a vertical axis that counts from the bottom and one that counts from the top,
// as touches do. On a screen 800 high, 100 becomes 700. Applying it twice gives back the same
// point.
Vec2 FromTop(Vec2 point) { return {point.x, Screen::Size().y - point.y}; }

bool AircraftIsInView() {
  // Viewport coordinates run from 0 to 1 across the picture, and a `z` above 0 means in front of
  // the camera. The aircraft's origin must fall in the middle part, from 0.3 to 0.9 across and 0.2
  // to 0.8 upwards.
  const Vec3 point = Camera::Main()->WorldToViewportPoint(Showroom().aircraft->Owner()->Position());
  return point.z > 0 && Rect{0.3f, 0.2f, 0.6f, 0.6f}.Contains(point);
}

TEST(Showroom, ShowsEveryAircraftInEveryLiveryAndOnItsStand) {
  Harness game;
  game.UntilMenu();
  Scene::FindObject("Menu")->SetActive(false);
  MenuSpawnController& showroom = Showroom();
  int shown = 0;
  for (const std::string& line : Split(Resources::Load<TextAsset>("aircraft_catalogue")->text, '\n')) {
    const std::vector<std::string> fields = Split(line, ',');
    // Passes over lines without a second field, such as an empty last line, and names that end in
    // "_f".
    if (fields.size() < 2 || fields[1].ends_with("_f")) continue;
    SCOPED_TRACE(line);
    Preferences::SetString("MENU_FREE_FLIGHT_LAST_FAMILY_SELECTED", fields[0]);
    ShowAircraft(game, std::string(Trim(fields[1])));
    const KVAircraftConfig& config = showroom.aircraft->aircraftConfig;
    for (size_t index = 0; index < config.liveryList.size(); ++index) {
      showroom.LoadLivery(static_cast<int>(index));
      game.Frame();
      // The catalogue's texture name may have capitals, so it is lowered before it is looked for
      // in the file name.
      EXPECT_TRUE(Contains(config.livery_file, ToLower(config.liveryList[index].texture)));
    }
    // Pointers to member functions let one loop put the aircraft through the three poses.
    for (const auto screen :
         {&MenuSpawnController::SetAircraftPositionPayload, &MenuSpawnController::SetAircraftPositionWeather,
          &MenuSpawnController::SetAircraftPositionFlying}) {
      (showroom.*screen)();
      game.Frame();
      EXPECT_TRUE(AircraftIsInView());
    }
    // Each load must have removed the aircraft before it, or they would pile up from line to line.
    EXPECT_EQ(Scene::FindAll<KVAircraft>().size(), 1u);
    ++shown;
  }
  // Guards against a catalogue that loads empty or is mostly skipped, with which the loop would
  // pass without checking anything.
  EXPECT_GE(shown, 22);
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Showroom, LiftsTheCoverAfterAFailedLoadAndServesTheLatestRequest) {
  Harness game;
  game.UntilMenu();
  MenuSpawnController& showroom = Showroom();
  showroom.LoadAircraft("no_such_aircraft");
  game.Run(1.5);
  // The failed load reports exactly one error, and the cover must be fully transparent again. A
  // later load then has to work as usual.
  EXPECT_EQ(game.Errors(), 1);
  EXPECT_EQ(showroom.fadeOutImage->color.a, 0);
  ShowAircraft(game, "air_grob");

  showroom.LoadAircraft("mq9");
  game.Run(0.1);
  // Both requests arrive while the first may still be loading. The last one wins, and the error
  // count below shows that the ones passed over reported nothing.
  showroom.LoadAircraft("baron_58");
  showroom.LoadAircraft("jet_viper");
  game.Run(2.5);
  EXPECT_EQ(showroom.aircraft->Owner()->Name(), "jet_viper");
  EXPECT_EQ(game.Errors(), 1);
}

TEST(Showroom, LightsTheHangarLoadsCargoAndResumesTheInterruptedShot) {
  Harness game;
  game.UntilMenu();
  MenuSpawnController& showroom = Showroom();
  MenuCameraAnimation& film = *showroom.cameraAnimation;
  std::set<MenuCameraAnimation::ANIMATION_TYPE> shots;
  // Samples the film once a second for 75 seconds. The set drops repeats, so its size is the
  // number of different shots seen, and the aircraft must stay in view through them all.
  for (int second = 0; second < 75; ++second) {
    game.Run(1);
    shots.insert(film.actualAnimation);
    EXPECT_TRUE(AircraftIsInView()) << second;
  }
  EXPECT_EQ(shots.size(), 8u);

  // Remembered because leaving the payload page has to bring back this shot and not start the film
  // afresh.
  const auto interrupted = film.actualAnimation;
  showroom.SetAircraftPositionPayload();
  showroom.SetCargo(0.45f);
  game.Run(10);
  EXPECT_EQ(Light::Sun(), showroom.hangarDirectionalLight);
  // A load of 0.45 has to end between two neighbours: child 3 is shown and child 4 is not.
  EXPECT_TRUE(showroom.cargoTransforms[0]->Child(3)->IsActive());
  EXPECT_FALSE(showroom.cargoTransforms[0]->Child(4)->IsActive());

  showroom.SetAircraftPositionFlying();
  EXPECT_EQ(Light::Sun(), showroom.sceneDirectionalLight);
  EXPECT_EQ(film.actualAnimation, interrupted);
  // The expected height comes to 2549.9, give or take 1.
  EXPECT_NEAR(Camera::Main()->Owner()->Position().y, 2500 + 64.9f - 15, 1);

  const auto landingLightIsOn = [&] {
    return std::ranges::any_of(showroom.aircraft->lights, [](const KVAircraftLight* light) {
      return light->lightType == KVAircraftLight::LightTypes::Landing && light->lightIsOn;
    });
  };
  // Checked while still off, so that the change of hour is what the later check proves.
  EXPECT_FALSE(landingLightIsOn());
  Sky::Current()->cycle.hour = 23;
  game.Run(1.1);
  EXPECT_TRUE(landingLightIsOn());
}

TEST(Location, ChoosesByTouchAndRemembersEachCitysAirport) {
  Harness game;
  MenuFreeFlightLocation& location = OpenLocation(game);
  EXPECT_THAT(Choice(), ::testing::StartsWith("newyork KJFK Runway"));
  // The pause after each tap lets the menu's movement finish before the next place is looked for.
  const auto tap = [&game](std::string_view path) {
    game.Tap(path);
    game.Run(0.6);
  };
  tap("KLGA");
  tap("Cities/nepal/Dot");
  // The tap on Nepal must leave the stored city alone while that city is turned away.
  EXPECT_EQ(Preferences::GetString(kCityKey), "newyork") << "the far side can't be tapped";
  tap("Cities/saintmartin/Dot");
  tap("Earth Panel/Runway");
  game.Drag({350, 400}, {250, 400});
  // The map gives the point counted from the bottom, and the tap wants it counted from the top. It
  // is asked for after the drag, since the drag moved it.
  game.TapAt(FromTop(location.cameraDrag->ScreenPointOf("Runway 28")));
  EXPECT_EQ(Choice(), "saintmartin TNCM Runway 28");
  EXPECT_EQ(location.frameCitySpawnPointTextAirport->text, "Runway 28");
  tap("Airport Panel/Globe");
  tap("Cities/newyork/Dot");
  // Saint Martin was chosen in between with an airport of its own, so KLGA can come back just from
  // what was remembered for New York.
  EXPECT_EQ(Preferences::GetString(kAirportKey), "KLGA");

  // Dragging westwards brings Asia round.
  const Vec2 middle = FromTop(location.earthWorldManager->imagemOnGameUI->ScreenPosition());
  // Two strokes of 260 pixels to the left, placed relative to the globe's middle.
  for (int stroke = 0; stroke < 2; ++stroke) game.Drag(middle + Vec2(130, 120), middle + Vec2(-130, 120), 2);
  game.Run(1);
  tap("Cities/nepal/Dot");
  tap("EBC");
  EXPECT_EQ(Choice(), "nepal EBC Helipad");
  tap("VNLK");
  // Changing the airport must replace the spawn point too, since the helipad belonged to the one
  // before.
  EXPECT_EQ(Choice(), "nepal VNLK Runway 06");
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Location, TheGlobeRunsOnAfterAThrowButNotAfterARest) {
  Harness game;
  const Object& globe = *OpenLocation(game).earthWorldManager->Owner();
  // Measures the turn that goes on without a finger on the globe, in the second after the call.
  const auto turnInASecond = [&] {
    const Quat before = globe.Rotation();
    game.Run(1);
    return Angle(before, globe.Rotation());
  };
  // Covers 200 pixels in 0.15 seconds and lets go while still moving.
  game.Drag({150, 450}, {350, 450}, 0.15);
  EXPECT_GT(turnInASecond(), 10);
  // Travels the same 200 pixels, but the finger stays at 350 for a tenth of a second before it
  // lifts there, so no speed is left to carry on.
  for (const auto& [phase, x] :
       {std::pair{TouchEvent::Phase::Down, 150}, {TouchEvent::Phase::Move, 350}, {TouchEvent::Phase::Up, 350}}) {
    Input::Feed(TouchEvent{0, phase, Vec2(x, 450)});
    game.Run(0.1);
  }
  EXPECT_LT(turnInASecond(), 0.5f);
}

TEST(Location, ACitysLabelStaysBelowTheTabsWhenTheGlobeTurnsItToTheTop) {
  Harness game;
  Preferences::SetString(kCityKey, "nepal");
  OpenLocation(game);
  // Turned northwards, the globe carries Nepal up to the tabs, and its label of three airports would reach over them.
  game.Drag({240, 420}, {240, 250}, 0.3);
  game.Run(1.5);
  const std::optional<Widget> tab = game.FindWidget("Steps/Place");
  const std::optional<Widget> pin = game.FindWidget("Cities/nepal/Dot");
  const std::optional<Widget> highest = game.FindWidget("Cities/nepal/Airports/VNLK");
  ASSERT_TRUE(tab && pin && highest);
  // Makes sure of the situation first. If the pin were still low, the label would be clear of the
  // tabs anyway and the next check would prove nothing.
  EXPECT_LT(pin->rect.y, tab->rect.Max().y + 90) << "the globe did not carry the pin up";
  // Vertical positions grow downwards here, so the label's upper edge must not lie above the tab's
  // lower edge.
  EXPECT_GE(highest->rect.y, tab->rect.Max().y);
  EXPECT_TRUE(highest->interactable);
}

TEST(Location, TheMapPansPinchesAndZoomsWithoutChoosing) {
  Harness game;
  Preferences::SetString(kCityKey, "saintmartin");
  MenuFreeFlightLocation& location = OpenLocation(game);
  game.Tap("Earth Panel/Runway");
  game.Run(0.1);
  const CameraDrag& map = *location.cameraDrag;
  const std::string choice = Choice();
  const Vec2 from = FromTop(map.ScreenPointOf("Helipad"));
  game.Drag(from, from - Vec2(90, 0));
  // The map follows the finger one to one: 90 pixels to the left moves the helipad by 90.
  EXPECT_NEAR(map.ScreenPointOf("Helipad").x, from.x - 90, 1);
  // Three strokes of 280 pixels go well past the edge, where the camera has to stop at its bound.
  // Dragging the map left moves the camera right.
  for (int stroke = 0; stroke < 3; ++stroke) game.Drag({400, 350}, {120, 350});
  EXPECT_NEAR(map.camTransform->Position().x, map.boundsMaxX, 0.2f);

  // A reference, so that each check below reads the camera's present size and not a copy from
  // before the pinch.
  const float& size = map.uiAirports->myCamera->orthographicSize;
  // The fingers start 40 pixels apart and end 240 apart. Those 200 pixels, at 2.5 each, take 500
  // off the largest size.
  for (const auto& [phase, apart] :
       {std::pair{TouchEvent::Phase::Down, 20}, {TouchEvent::Phase::Move, 120}, {TouchEvent::Phase::Up, 120}}) {
    Input::Feed(TouchEvent{0, phase, Vec2(240 - apart, 350)});
    Input::Feed(TouchEvent{1, phase, Vec2(240 + apart, 350)});
    game.Run(0.05);
  }
  EXPECT_NEAR(size, map.maxOrthoSize - 200 * 2.5f, 1);
  // The wheel event has no position, so the pointer is put over the map beforehand.
  Input::Feed(MouseMoveEvent{{240, 350}});
  // 99 notches either way overshoot by far, so the size must come to rest exactly on each limit.
  for (const auto& [notches, limit] : {std::pair{99.0f, map.minOrthoSize}, {-99.0f, map.maxOrthoSize}}) {
    Input::Feed(MouseWheelEvent{notches});
    game.Run(0.05);
    EXPECT_EQ(size, limit);
  }
  EXPECT_EQ(Choice(), choice);
}

TEST(Location, MendsStoredPlacesThatDontExistAndFitsEveryScreen) {
  Harness game;
  // Spoils each stored value in its own way: a city that doesn't exist, a number where text
  // belongs, and for New York an airport of Saint Martin. The menu has to fall back to a valid
  // place without reporting an error.
  Preferences::SetString(kCityKey, "../atlantis");
  Preferences::SetInt(kAirportKey, 7);
  Preferences::SetString("FREEFLIGHT_AIRPORT_newyork", "TNCM");
  Preferences::SetFloat(kSpawnPointKey, 1e30f);
  Preferences::SetString("FREEFLIGHT_SPAWN", "first");
  MenuFreeFlightLocation& location = OpenLocation(game);
  EXPECT_THAT(Choice(), ::testing::StartsWith("newyork KJFK Runway"));
  EXPECT_EQ(Showroom().fadeOutImage->color.a, 0);

  for (const ScreenShape& shape : kScreenShapes) {
    shape.Apply();
    for (UIEarthCityComponent* city : location.lstCities) {
      SCOPED_TRACE(city->myCityName + " at " + shape.name);
      // Choosing a city and then opening the earth page puts each city in front in turn, on each
      // screen shape.
      city->onClick();
      location.openEarth();
      game.Run(0.6);
      // The markers of far cities drift with the globe, and so may lie anywhere.
      std::vector<std::string> far;
      for (const UIEarthCityComponent* other : location.lstCities) {
        // Names the markers that are mostly faded, so that the layout check leaves them out. On
        // the runway page below nothing is left out.
        if (other->fadeValue < 0.45f) far.push_back("Cities/" + other->myCityName);
      }
      EXPECT_THAT(LayoutFaults(far), IsEmpty());
      location.openRunwayConfig();
      game.Run(0.1);
      EXPECT_THAT(LayoutFaults(), IsEmpty());
    }
  }
  EXPECT_EQ(game.Errors(), 0);
}

TEST(Showroom, MarkersFollowTheirCitiesUnderAPerspectiveCamera) {
  Harness game;
  game.UntilMenu();
  const Object* globe = Build(R"({"children": [
    {"name": "Near"}, {"name": "Far"},
    {"name": "Page", "components": {"Canvas": {}}}]})");
  Camera* camera = Camera::Main();
  globe->Find("Near")->Add<UIAlwaysLookToCamera>()->cameraTransform = camera->Owner();
  EarthCanvasManager& markers = *Object::Create("Markers")->Add<EarthCanvasManager>();
  markers.myCamera = camera;
  // The film would move the camera away from the points that the two places are about to be set
  // to.
  Scene::Find<MenuCameraAnimation>()->SetEnabled(false);
  for (const auto& [name, depth] : {std::pair{"Near", 50.0f}, {"Far", 90.0f}}) {
    globe->Find(name)->SetPosition(camera->Owner()->TransformPoint({0, 0, depth}));
    // The two lists belong together by index: entry 0 is the near city in both, entry 1 the far
    // one.
    markers.lstCities.emplace_back(globe->Find(name));
    markers.lstCitiesUI.emplace_back(Instantiate("menus/city_marker", globe->Find("Page"))->Get<RectTransform>());
  }
  game.Run(0.1);
  const Vec2 expected = camera->WorldToScreenPoint(globe->Find("Near")->Position());
  EXPECT_LT(Length(markers.lstCitiesUI[0]->ScreenPosition() - expected), 5);
  EXPECT_EQ(markers.cityComponents[0]->fadeValue, 1);
  EXPECT_EQ(markers.cityComponents[1]->fadeValue, 0);
  // Opposite directions give -1, so a value under -0.9 means that the object faces the camera to
  // within about 26 degrees.
  EXPECT_LT(Dot(globe->Find("Near")->Forward(), camera->Owner()->Forward()), -0.9f);
  EXPECT_EQ(game.Errors(), 0);
}

}  // namespace
}  // namespace kv::tool
