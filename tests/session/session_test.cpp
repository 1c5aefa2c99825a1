/*
 * Tests a flight session through the harness, from the stored choices it starts with to the
 * cameras, the area guard and the hours it credits. Apart from the units test, each test starts a
 * flight or tries to, then works through the static GameManager and reads the aircraft, the
 * interface or the preferences. That static state is shared by whatever runs in the same process,
 * so the order of steps within a test matters.
 */
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/kv_aircraft.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "hud/hud_manager.h"
#include "hud/messages/fadeout.h"
#include "kvtool/harness/harness.h"
#include "session/camera/kv_camera_manager.h"
#include "session/check_airplane_position.h"
#include "session/game_manager.h"
#include "support/test_support.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"

namespace kv {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using tool::Harness;

TEST(MenuConfiguration, UnitsAreImperialUntilChosenAndReadFromTheStoreOnce) {
  using Units = MenuConfiguration::MeasurementSystems;
  const Harness game;
  MenuConfiguration first;
  EXPECT_EQ(first.DistanceUnit(), MenuConfiguration::DistanceUnits::Feets);
  // The first object has read its unit by now, so this write leaves it imperial, while the second
  // one, created later, reads 0 as metric.
  Preferences::SetInt("OPTIONS_UNIT_MEASUREMENT", 0);
  EXPECT_EQ(first.MesurementSystem(), Units::Imperial);

  MenuConfiguration second;
  EXPECT_EQ(second.MesurementSystem(), Units::Metric);
  second.SetMesurementSystem(Units::Imperial);
  // The default of -1 is neither unit, so a setter that stored nothing would be noticed.
  EXPECT_EQ(Preferences::GetInt("OPTIONS_UNIT_MEASUREMENT", -1), 1);
  // Hours run from 0 to 23, so 24 has to come out as 0.
  second.SetSkyHour(24);
  EXPECT_EQ(second.SkyHour(), 0);
}

TEST(Session, AStoredChoiceThatDoesNotExistLeadsBackToTheMenu) {
  // Each case replaces one choice and leaves the others at their defaults, so the expected fault
  // can come only from that one.
  const std::pair<tool::FlightChoice, const char*> cases[] = {
      {{.aircraft = "zeppelin"}, "Aircraft not loaded: zeppelin"},
      {{.aircraft = "KVTools"}, "Aircraft not loaded: KVTools"},
      {{.city = "atlantis"}, "Scenario not loaded: atlantis"},
      {{.mission = "War 99"}, "Mission not loaded: War 99"}};
  for (const auto& [choice, fault] : cases) {
    // A process for each case keeps the static state of a failed start away from the next one.
    RunAsNewProcess([&choice = choice, fault = fault] {
      Harness game;
      const ErrorLog errors;
      EXPECT_THROW(game.StartFlight(choice), tool::HarnessError);
      EXPECT_EQ(Scene::Name(), "MenuScene");
      EXPECT_THAT(errors.Lines(), Contains(fault));
      // Other errors may be logged beside the named one, but none about an empty reference: the
      // start has to give up before it uses what it could not load.
      EXPECT_THAT(errors.Lines(), testing::Not(Contains(HasSubstr("empty reference"))));
    });
  }
}

TEST(Session, StartsWithTheChosenLoadAndAlwaysDownhillAtLukla) {
  Harness game;
  GameManager::MenuConfigs.Fuel = 0.5f;
  GameManager::MenuConfigs.Payload = 1;
  GameManager::MenuConfigs.SetSkyMonth(3);
  game.StartFlight({.city = "nepal", .airport = "VNLK", .spawn = "Runway 06"});
  const KVAircraft& aircraft = *Harness::Aircraft();
  // Runway 06 points to about 60 degrees, yet the aircraft has to face 240, the opposite way,
  // because that is downhill here.
  EXPECT_NEAR(aircraft.instrumentsManager->GetHeadingDegrees(), 240, 5);
  // Fuel is a share of the tank, so 0.5 means half of maxCapacity. In the same way a payload of 1
  // brings the mass to the y value of the weight range.
  EXPECT_NEAR(aircraft.Fuel() / aircraft.fuelManager->maxCapacity, 0.5, 0.01);
  EXPECT_FLOAT_EQ(aircraft.aircraftRigidBody->mass, aircraft.weight_RigidBody.y);
  EXPECT_NEAR(GameManager::GameHour(), 10, 0.01);
  // Only the month was chosen above, so the day is still today's.
  EXPECT_EQ(GameManager::MenuConfigs.SkyDay(), Time::Today().day);
  EXPECT_EQ(game.Errors(), 0);

  // The airport's code is found despite its spaces and small letters, but the name of the spawn
  // point has to match exactly: "Helipad" is found and "helipad" is not.
  EXPECT_TRUE(GameManager::GetSpawnPoint(GameManager::TerrainTransform, "nepal", " vnlk ", "Helipad"));
  const ErrorLog errors;
  EXPECT_FALSE(GameManager::GetSpawnPoint(GameManager::TerrainTransform, "nepal", "VNLK", "helipad"));
  EXPECT_THAT(errors.Lines(),
              ElementsAre("nao encontrado spawn: helipad | nepal_airports/VNLK/VNLK/VNLK_spawnpoints/helipad"));
}

TEST(Session, AWarpShiftsTheWorldOnceButAJetmansOnlyOnceInAFlight) {
  Harness game;
  game.StartFlight();
  int shifts = 0;
  GameManager::OnWorldOffsetChanged.SubscribeForever([&shifts](const Vec3& /*offset*/) { ++shifts; });
  // A warp moves the world instead of the aircraft, which stays at x and z 0 and only takes the
  // height of 300, while the terrain goes to the negated -5000 and 2000. The SetWorldOffset that
  // follows differs only in height, which is ignored, so it does not count as a second shift.
  GameManager::WarpAircraft({5000, 300, -2000});
  GameManager::SetWorldOffset({-5000, 40, 2000});
  EXPECT_EQ(shifts, 1);
  EXPECT_EQ(GameManager::AircraftTransform->Position(), Vec3(0, 300, 0));
  EXPECT_EQ(GameManager::TerrainTransform->Position(), Vec3(-5000, 0, 2000));

  // Under this name the aircraft gets one more shift and no further one: the offset stays at 1 and
  // does not become 2.
  GameManager::AircraftTransform->SetName("JetMan");
  GameManager::SetWorldOffset({1, 0, 0});
  GameManager::SetWorldOffset({2, 0, 0});
  EXPECT_EQ(GameManager::WorldOffset(), Vec3(1, 0, 0));
}

TEST(Session, TheGroundOfAnOutlyingAirportIsInBeforeTheScreenFadesIn) {
  using Item = AssetBundleCityItemLoader;
  Harness game;
  // Empty means that the check never ran. Comparing with true at the end fails for that as well as
  // for a nearest tile that was not loaded.
  std::optional<bool> nearestIsLoaded;
  const auto check = [&nearestIsLoaded] {
    std::vector<Item*> tiles = Scene::FindAll<Item>(Search::All);
    // Only terrain counts as ground here. At least one such tile has to remain, since the minimum
    // of an empty range is undefined.
    std::erase_if(tiles, [](const Item* item) { return item->itemType != Item::ItemType::Terrain; });
    nearestIsLoaded = std::ranges::min(tiles, {}, [](const Item* tile) {
                        return Distance(tile->Owner()->Position(), GameManager::AircraftTransform->Position());
                      })->loaded;
  };
  // The loader comes with the flight's scene, so the subscription has to wait for that scene and
  // still be in place before the nearby terrain is announced. Scenes without a GameManager are
  // passed over.
  Scene::Loaded().SubscribeForever([check](const std::string& /*scene*/) {
    if (GameManager::instance) GameManager::instance->cityAssetLoader->NearbyTerrainsLoaded.SubscribeForever(check);
  });
  game.StartFlight({.airport = "TFFJ"});
  EXPECT_EQ(nearestIsLoaded, true);
}

TEST(AreaGuard, LiftsAnAircraftClearOfTheGroundAndSendsItOnAtFullPowerBehindAFade) {
  Harness game;
  game.StartFlight();
  const KVAircraft& aircraft = *Harness::Aircraft();
  // Taking off the world offset gives a position that stays the same however often the warps below
  // shift the world.
  const Vec3 runway = aircraft.instrumentsManager->terrainHit.point - GameManager::WorldOffset();
  // A height of 100 is too low and is raised to 300, -50 is below the ground and is raised to 1000
  // above the runway, and 500 is high enough to stay.
  for (const auto& [height, lifted] : {std::pair(100.0f, 300.0f), {-50.0f, runway.y + 1000}, {500.0f, 500.0f}}) {
    GameManager::WarpAircraft({runway.x, height, runway.z});
    CheckAirplanePosition::ValidateHeight();
    EXPECT_LT(Distance(GameManager::AircraftPosition(), Vec3(runway.x, lifted, runway.z)), 0.5f) << height;
  }

  const HUDManager& hud = *GameManager::instance->aircraftUI;
  hud.slideTrim->SetValue(0.5f);
  CheckAirplanePosition::ResetControls();
  // The engine has to be at full speed at once, whereas trim, throttle and velocity are looked at
  // after a frame has passed.
  EXPECT_EQ(aircraft.aircraftEngines.front()->CurrentRPM, aircraft.aircraftEngines.front()->MaxRPM);
  game.Frame();
  EXPECT_EQ(hud.slideTrim->Value(), 0);
  EXPECT_EQ(aircraft.inputManager->GetInput(KVControllerSurface::THROTTLE), 1);
  EXPECT_NEAR(Dot(aircraft.aircraftRigidBody->Velocity(), aircraft.Owner()->Forward()), 56, 1);

  KVCamera& follow = *GameManager::instance->cameraManager->cameras.front();
  follow.horizontal_angle = 40;
  Scene::Find<CheckAirplanePosition>(Search::All)->RepositionAircraft();
  EXPECT_EQ(follow.horizontal_angle, 0);
  // The fade has to be there after 0.4 seconds and gone after 0.6. Either a disabled component or
  // an inactive object counts as gone.
  game.Run(0.4);
  EXPECT_TRUE(Fadeout::instance->IsEnabled());
  game.Run(0.2);
  EXPECT_FALSE(Fadeout::instance->IsEnabled() && Fadeout::instance->Owner()->IsActive());
  EXPECT_EQ(game.Errors(), 0);
}

TEST(FlightHours, NoFlightsTimeIsLostOrCountedTwice) {
  Harness game;
  Preferences::SetFloat("TOTAL_FLIGHT_HOURS", 100);
  Preferences::SetFloat("CACHED_FLIGHT_HOURS", 30);
  EXPECT_EQ(GameManager::FlightHours(), 130);

  // Two flights are left uncredited after their first autosave; the third is credited.
  for (int flight = 0; flight < 3; ++flight) {
    game.StartFlight();
    game.Run(70);
  }
  // The running flight is not part of this sum. The two before it were each saved at about 60 of
  // their 70 seconds, which makes 130 + 120 = 250. ComputeFlightHours then credits the third with
  // its full 70 and empties the cache.
  EXPECT_NEAR(GameManager::FlightHours(), 130 + 2 * 60, 1);
  const float credited = GameManager::ComputeFlightHours();
  EXPECT_NEAR(credited, 70, 4);
  EXPECT_NEAR(GameManager::FlightHours(), 250 + credited, 1);
  EXPECT_EQ(GameManager::CachedFlightHours(), 0);

  // Despite the name, the value is in seconds: this is 35 hours less a minute. The second call,
  // with 1, still has to leave the player at Commercial.
  GameManager::SetFlightHours(35 * 3600 - 60);
  GameManager::SetFlightHours(1);
  EXPECT_EQ(GameManager::PlayerRank(), GameManager::PlayerRanks::Commercial);
}

TEST(Cameras, ADragOnTheViewTurnsItUntilItIsResetAndACutsceneKeepsIt) {
  Harness game;
  game.StartFlight();
  KVCameraManager& rig = *GameManager::instance->cameraManager;
  bool canReset = false;
  rig.cameraCanReset.SubscribeForever([&canReset](bool value) { canReset = value; });
  const Object& eye = *Camera::Main()->Owner();
  game.Frame();
  const Quat start = eye.Rotation();
  // Moving the throttle is a drag on the screen too, but it must not turn the view, so there is
  // nothing to reset yet.
  game.Slide("Throttle", 0.2f);
  EXPECT_FALSE(canReset);

  // Far enough to push the camera into the runway, were it not kept above.
  for (int drag = 0; drag < 6; ++drag) game.Drag({700, 600}, {900, 200});
  game.Run(0.5);
  EXPECT_TRUE(canReset);
  EXPECT_GT(Angle(eye.Rotation(), start), 10);
  // A ray straight down meets the ground only if the camera is still above it.
  EXPECT_TRUE(Physics::Raycast(eye.Position(), kDown, 50, LayerMask::Of({"KV_GROUND"})));
  EXPECT_GT(eye.Position().y, Harness::Aircraft()->instrumentsManager->terrainHit.point.y);
  GameManager::instance->ResetCameraView();
  game.Frame();
  EXPECT_FALSE(canReset);
  EXPECT_LT(Angle(eye.Rotation(), start), 2);

  GameManager::instance->NextCamera();
  // While the controller is off, NextCamera has no effect and the active index is -1. Switching it
  // on again brings back the camera chosen before, the cockpit, and not the one after it.
  rig.DisableCameraController();
  GameManager::instance->NextCamera();
  EXPECT_EQ(rig.GetCameraActive(), -1);
  rig.EnableCameraController();
  EXPECT_EQ(game.State()["camera"], Data("Cockpit"));
  EXPECT_EQ(game.Errors(), 0);
}

}  // namespace
}  // namespace kv
