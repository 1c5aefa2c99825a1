/*
 * Checks the sky from the bare astronomy up to rendered pixels. The Almanac tests need no engine
 * and compare directions with known positions of sun, moon and stars. The SkyScene tests run an
 * engine with an offscreen window and a camera, let the clock drive the sun light and the shared
 * Lighting state, and render a glide slope light to an image.
 */
#include "engine/environment/sky.h"

#include "engine/environment/sprite_lights.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "support/test_support.h"

namespace kv {
namespace {

float Height(Vec3 direction) { return 90 - Angle(direction, kUp); }
// Degrees clockwise from +z, which is north, brought into 0 to 360.
float Bearing(Vec3 direction) { return Repeat(std::atan2(direction.x, direction.z) * kRadiansToDegrees, 360); }

TEST(Almanac, TheSunStandsWhereDateHourAndLatitudePutIt) {
  struct Case {
    DayCycle cycle;
    float latitude, height, bearing;
  };
  Almanac almanac;
  // At noon the height is 90 less the distance from latitude to the sun's own: 90 - 40.7 + 23.4 =
  // 72.7 in June and 90 - 40.7 - 23.4 = 25.9 in December. At -34 the sun stands in the north. The
  // March cases are sunrise and sunset, due east and due west.
  for (const Case& known : {Case{{12, 21, 6, 2020}, 40.7f, 72.7f, 179}, Case{{12, 21, 12, 2020}, 40.7f, 25.9f, 180},
                            Case{{12, 21, 6, 2020}, -34, 32.6f, 0.5f}, Case{{6.12f, 20, 3, 2021}, 18, 0, 90},
                            Case{{18.12f, 20, 3, 2021}, 18, 0, 270}}) {
    const Vec3 sun = almanac.Observe(known.cycle, known.latitude, -74).sun;
    EXPECT_NEAR(Height(sun), known.height, 1) << known.cycle.hour << " " << known.latitude;
    // DeltaAngle, because a bearing of 359.5 is only one degree away from 0.5.
    EXPECT_NEAR(DeltaAngle(Bearing(sun), known.bearing), 0, 2) << known.cycle.hour << " " << known.latitude;
  }
}

TEST(Almanac, TheMoonCoversTheSunInAKnownEclipseAndThePoleStarStandsNorth) {
  const Heavens heavens = Almanac().Observe({12.5f, 21, 8, 2017}, 37, -88);
  EXPECT_LT(Angle(heavens.sun, heavens.moon), 1.5f);
  // The celestial pole stands as high above north as the latitude, and a pitch of -37 raises
  // forward by 37 degrees.
  EXPECT_LT(Angle(heavens.stars * kUp, Euler(-37, 0, 0) * kForward), 0.1f);
}

class SkyScene : public testing::Test {
 protected:
  SkyScene() {
    engine_.Add<RenderSystem>();
    RegisterEnvironmentComponents();
    camera_ = Build(R"({"components": {"Camera": {"farClipPlane": 15000}, "SkyCamera": {}}})")->Get<Camera>();
  }

  // Declared before the engine, so it is there when the engine starts and is destroyed after it.
  Window window_{{.width = 64, .height = 64, .offscreen = true}};
  Engine engine_{{.dataFolder = BakedData()}};
  Camera* camera_ = nullptr;
};

TEST_F(SkyScene, TheClockRunsIntoTheNewYearAndTheLightFollowsIt) {
  Sky* sky = Build(R"({"include": "fragments/world/sky"})")->Get<Sky>();
  sky->cycle = {12, 31, 12, 2020};
  engine_.Run(0.1);
  const Vec3 noon = sky->sunLight->Radiance();
  EXPECT_FALSE(sky->IsNight());
  EXPECT_EQ(Lighting::Current().night, 0);
  EXPECT_LT(sky->sunLight->Owner()->Forward().y, -0.5f);

  // An hour of the day passes each second, so 13 seconds after noon it is 1 o'clock on the next
  // day, in the next month and year.
  sky->progressRate = 3600;
  engine_.Run(13);
  EXPECT_NEAR(sky->cycle.hour, 1, 0.01);
  EXPECT_EQ(std::tuple(sky->cycle.day, sky->cycle.month, sky->cycle.year), std::tuple(1, 1, 2021));
  EXPECT_TRUE(sky->IsNight());
  EXPECT_EQ(Lighting::Current().night, 1);
  EXPECT_LT(Length(sky->sunLight->Radiance()), Length(noon) / 5);

  DestroyNow(sky->Owner());
  // The lighting is shared, so a destroyed sky must not leave its night behind.
  EXPECT_EQ(Lighting::Current().night, 0);
}

TEST_F(SkyScene, AGlideSlopeLightIsWhiteFromAboveRedFromBelowAndDarkFromBehind) {
  const SpriteLight light{.size = 200, .direction = -kForward, .glideSlopeDegrees = 3};
  auto* renderer = Object::Create("Papi")->Add<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(BuildSpriteLightMesh({&light, 1}));
  renderer->material = Material::Create("SpriteLightPapi");
  const auto seenFrom = [&](float degrees) {
    // The light faces -z. Small angles put the camera in front of it at that elevation; 177 puts
    // it behind, again 3 degrees above the horizon, so there only the direction can make the light
    // dark.
    camera_->Owner()->SetPosition(Euler(degrees, 0, 0) * Vec3(0, 0, -500));
    camera_->Owner()->LookAt(Vec3(0));
    // The whole picture, averaged.
    return Graphics::RenderToImage(*camera_, 64, 64).Resized(1, 1).Get(0, 0);
  };
  // Green is measured against red, so the result does not hang on how bright or large the light
  // appears.
  EXPECT_GT(seenFrom(3.1f).g, 0.9f * seenFrom(3.1f).r);
  EXPECT_LT(seenFrom(2.9f).g, 0.5f * seenFrom(2.9f).r);
  EXPECT_EQ(seenFrom(177), kBlack);
}

}  // namespace
}  // namespace kv
