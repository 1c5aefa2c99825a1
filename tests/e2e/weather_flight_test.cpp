/*
 * Flies through the city under scattered clouds and checks that the clouds stay fixed to the
 * terrain, that a picture stays within its drawing budget, and that the shadow distance follows
 * the camera.
 */
#include "aircraft/kv_aircraft.h"
#include "engine/environment/sky.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "kvtool/harness/posed_flight.h"
#include "session/game_manager.h"
#include "support/test_support.h"

namespace kv::tool {
namespace {

TEST(WeatherInFlight, CloudsKeepTheirPlaceInTheWorldAndThePictureItsBudget) {
  PosedFlight view = CityViews()[1];
  view.weather = WeatherPreset::Scattered;
  Harness game;
  view.Start(game);
  EXPECT_NEAR(Sky::Current()->latitude, 40.7, 0.2);
  const Renderer* cell = Scene::FindObject("CloudsParent")->Child(40)->Get<Renderer>();
  // A world shift moves clouds and terrain alike, so it cancels out in the difference. What
  // remains is the cloud's own drift.
  const auto placeInCity = [&] { return cell->SceneBounds().Center() - GameManager::TerrainTransform->Position(); };
  const Vec3 before = placeInCity();

  int shifts = 0;
  GameManager::OnWorldOffsetChanged.SubscribeForever([&shifts](Vec3 /*offset*/) { ++shifts; });
  view.speed = 100;
  view.Arrive(game, 25);
  // Without several shifts, the comparison of places would not have tested them.
  EXPECT_GE(shifts, 3);
  EXPECT_LT(Distance(placeInCity(), before), 0.05f);

  game.Shot();
  EXPECT_LE(Graphics::Statistics().drawCalls, 200);
  EXPECT_LE(Graphics::Statistics().triangles, 150000);
  EXPECT_EQ(game.Errors(), 0);
}

TEST(WeatherInFlight, ShadowsReachPastTheAircraftExceptFromTheCockpit) {
  Harness game;
  game.StartFlight();
  game.Run(1);
  const float distance = Distance(Camera::Main()->Owner()->Position(), Harness::Aircraft()->Owner()->Position());
  // The reach is twice the distance from camera to aircraft, so a camera 30 away gives 60. The
  // next camera gets a fixed 2.
  EXPECT_NEAR(Graphics::ShadowDistance(), 2 * distance, 0.1);
  GameManager::instance->NextCamera();
  game.Run(0.1);
  EXPECT_EQ(Graphics::ShadowDistance(), 2);
}

}  // namespace
}  // namespace kv::tool
