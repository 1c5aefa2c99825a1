/*
 * Runs the flight's weather in a silent engine and checks what a player would see and hear: fog,
 * sky, clouds, rain, lightning, wind and daylight. The fixture builds a camera, a city and the
 * weather fragment; a test then sets a preset or moves the camera, lets simulated time pass and
 * reads the components. Many expected numbers are points on a fade, so they hold only for the
 * running times given beside them.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/effects/effect_components.h"
#include "engine/effects/particle_system.h"
#include "engine/environment/sky.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "menus/showroom/menu_spawn_controller.h"
#include "session/game_manager.h"
#include "support/test_support.h"
#include "world/streaming/city_info.h"
#include "world/weather/camera_rain.h"
#include "world/weather/kv_effect_cloud_on_camera.h"
#include "world/weather/kv_wind_sock.h"
#include "world/weather/rain_manager.h"
#include "world/weather/sky_utilities.h"
#include "world/weather/turbo_clouds.h"
#include "world/weather/weather_components.h"

namespace kv {
namespace {

using Rain = WeatherManager::RainType;
using Clouds = WeatherManager::CloudType;
using Air = WeatherManager::AtmosphereType;

/// The flight's weather over a city 60 km across.
class Weather : public testing::Test {
 protected:
  // The order matters: systems and component types come before the objects built from them, and
  // the camera and the city stand before the weather fragment is loaded.
  Weather() {
    engine_.Add<PhysicsSystem>();
    engine_.Add<RenderSystem>();
    engine_.Add<UiSystem>();
    engine_.Add<AudioSystem>(AudioMode::Silent);
    RegisterEffectComponents();
    RegisterWeatherComponents();
    camera_ = Build(R"({"tag": "MainCamera", "position": [0, 10, 0],
                        "components": {"Camera": {"farClipPlane": 15000}, "SkyCamera": {"enabled": false}}})");
    Object::Create("City")->Add<CityInfo>()->cityBounds = {{-30000, 0, -30000}, {30000, 500, 30000}};
    Build(R"({"include": "fragments/world/flight_weather"})");
    weather_ = Scene::Find<WeatherManager>();
    rain_ = Scene::Find<RainManager>();
    rain_->UpdateComponents();
  }
  // This body runs before the members are destroyed, so it judges the errors logged up to the end
  // of the test, not those of the engine's own teardown.
  ~Weather() override { EXPECT_THAT(errors_.Lines(), testing::IsEmpty()); }

  void Run(WeatherPreset preset, double seconds) {
    weather_->Preset = preset;
    engine_.Run(seconds);
  }
  // The camera returns to x = z = 0 as well as changing height; the half second lets the weather
  // respond.
  void FlyAt(float height) {
    camera_->SetPosition({0, height, 0});
    engine_.Run(0.5);
  }
  // The rate as a share of the first rain system's full rate: 0 is dry, 1 the heaviest.
  float Emission() const {
    return weather_->RainParticleSystem[0]->rateOverTime.maximum / weather_->rainEmissionMax[0];
  }
  // Without a cloud parent the list is empty, so ShownCells gives 0 instead of failing.
  static std::vector<MeshRenderer*> CloudCells() {
    const Object* parent = Scene::FindObject("CloudsParent");
    return parent ? parent->GetAllInChildren<MeshRenderer>() : std::vector<MeshRenderer*>();
  }
  static int ShownCells() { return static_cast<int>(std::ranges::count_if(CloudCells(), &Component::IsEnabled)); }

  // Declared before the engine, so it is constructed first and outlives it.
  ErrorLog errors_;
  Engine engine_{{.dataFolder = BakedData()}};
  Object* camera_ = nullptr;
  WeatherManager* weather_ = nullptr;
  RainManager* rain_ = nullptr;
};

TEST_F(Weather, TheFirstPresetShowsAtOnceAndLaterOnesBlendIn) {
  Run(WeatherPreset::Broken, 0.02);
  EXPECT_EQ(std::tuple(weather_->Rain, weather_->Clouds, weather_->Atmosphere),
            std::tuple(Rain::None, Clouds::Scattered, Air::Dust));
  EXPECT_NEAR(Lighting::Current().fogStart, 6250, 1);
  EXPECT_NEAR(Lighting::Current().fogEnd, 10000, 1);
  EXPECT_EQ(Sky::Current()->Owner()->Scale().x, 30000);

  Run(WeatherPreset::Stormy, 10);
  // The blend closes in exponentially: with a time constant of 10 seconds, 1 - 1/e = 0.632 of the
  // way is done after 10, which puts the fog's end near 5576.
  EXPECT_NEAR(Lighting::Current().fogEnd, Lerp(10000, 3000, 0.632f), 20);
  EXPECT_NEAR(Sky::Current()->atmosphere.brightness, Lerp(1, 0.5f, 0.632f), 0.01);
  // Rain follows with a constant of 5 seconds: 1 - exp(-10 / 5) = 0.865.
  EXPECT_NEAR(Emission(), 0.865, 0.01);

  // None leaves the storm in force and its blend running: after 70 seconds in all, 7000 * exp(-7),
  // about 6 metres, is still to go.
  Run(WeatherPreset::None, 60);
  EXPECT_EQ(weather_->Rain, Rain::Heavy);
  EXPECT_NEAR(Lighting::Current().fogEnd, 3000, 10);
}

TEST_F(Weather, ASceneMayImposeAPresetAndNoRainFallsInTheHangar) {
  // Only its event is wanted: started, it would call on the ads.
  Object* stand = Object::Create("Showroom");
  // Inactive while the component is added and disabled, so that it is never active and enabled
  // together.
  stand->SetActive(false);
  auto* showroom = stand->Add<MenuSpawnController>();
  showroom->fadeOutImage = stand->Add<Image>();
  showroom->SetEnabled(false);
  stand->SetActive(true);
  Build(R"({"components": {"WeatherScene": {"desiredWeather": "Stormy"}}})");
  engine_.Run(5);
  EXPECT_GT(Emission(), 0.5f);
  showroom->sceneChange.Raise(true);
  engine_.Run(0.1);
  // Indoors the rain is cut at once rather than faded, hence the exact zero.
  EXPECT_EQ(Emission(), 0);
  showroom->sceneChange.Raise(false);
  engine_.Run(0.5);
  // Outdoors it builds up again from nothing: 1 - exp(-0.5 / 5) is about 0.1.
  EXPECT_NEAR(Emission(), 0.1, 0.02);
}

TEST_F(Weather, CloudsCoverTheCityAndOnlyCellsNearTheCameraShow) {
  Scene::Find<TurboClouds>()->farScale = 2.0f / 3;
  Run(WeatherPreset::Scattered, 1);
  size_t clouds = 0;
  for (const MeshRenderer* cell : CloudCells()) {
    const MeshData& data = cell->mesh->Geometry();
    // A cloud is a quad of four vertices, and each vertex carries the cloud's centre in place of a
    // normal.
    clouds += data.positions.size() / 4;
    for (const Vec3& centre : data.normals) {
      // The centres in one mesh must share a grid index, because a cell is shown or hidden as a
      // whole.
      ASSERT_EQ(TurboClouds::GetMatrixIndex(centre), TurboClouds::GetMatrixIndex(data.normals[0]));
      ASSERT_THAT(centre.y, testing::AllOf(testing::Ge(1250), testing::Le(3125)));
    }
  }
  EXPECT_NEAR(clouds, 870, 25);
  // Twenty-five is a block of five by five cells round the camera; near the city's corner only
  // three by three of them remain.
  EXPECT_EQ(ShownCells(), 25);
  camera_->SetPosition({-29000, 10, -29000});
  engine_.Run(1);
  EXPECT_EQ(ShownCells(), 9);
  camera_->SetPosition({-31000, 10, 0});
  engine_.Run(1);
  EXPECT_EQ(ShownCells(), 0);

  Run(WeatherPreset::Clear, 1);
  // Brings the camera back over the city, so that the zero below comes from the preset and not
  // from being out of bounds.
  FlyAt(100);
  EXPECT_EQ(ShownCells(), 0);
  Run(WeatherPreset::Overcast, 1);
  EXPECT_EQ(ShownCells(), 25);
  EXPECT_EQ(CloudCells()[0]->material->GetFloat("_Heaviness"), 1);
}

TEST_F(Weather, CloudsStayInPlaceAcrossAWorldShift) {
  camera_->SetPosition({29000, 10, 29000});
  Run(WeatherPreset::Scattered, 1);
  const MeshRenderer* corner = CloudCells().back();
  // The offset from the camera is what must survive the shift, since absolute positions change
  // with it.
  const Vec3 fromCamera = corner->SceneBounds().Center() - camera_->Position();

  GameManager::OnWorldOffsetChanged.Raise({-29000, 0, -29000});
  // Moves the camera by the same -29000 in x and z as the world; otherwise the offsets could not
  // be compared.
  FlyAt(10);
  EXPECT_LT(Distance(corner->SceneBounds().Center() - camera_->Position(), fromCamera), 0.01f);
  EXPECT_TRUE(corner->IsEnabled());
  EXPECT_EQ(ShownCells(), 16);
}

// A share of 0 is the underside of the cloud layer and 1 its top. The rain depends on the path as
// well as the height: at 0.2 it stays off when the camera turns back inside the layer, but returns
// once the camera has left through the top and come down again.
TEST_F(Weather, ClimbingThroughTheOvercastLeavesTheRainBelow) {
  Run(WeatherPreset::Stormy, 1);
  auto* effect = Scene::Find<KVEffectCloudOnCamera>();
  const auto opacity = [&] { return effect->Get<Renderer>()->material->GetColor("_Color").a; };
  struct Step {
    float shareOfLayer;
    Rain rain;
  };
  for (const Step step : {Step{0.2f, Rain::Heavy},
                          {0.8f, Rain::None},
                          {0.2f, Rain::None},
                          {1.2f, Rain::None},
                          {0.8f, Rain::None},
                          {0.2f, Rain::Heavy},
                          {-0.2f, Rain::Heavy}}) {
    FlyAt(effect->height + effect->size * step.shareOfLayer);
    EXPECT_EQ(weather_->Rain, step.rain) << step.shareOfLayer;
    // The veil over the camera must be thick inside the layer and thin on either side, whatever
    // the rain does.
    EXPECT_EQ(opacity() > 0.4f, step.shareOfLayer > 0 && step.shareOfLayer < 1) << step.shareOfLayer;
  }
}

TEST_F(Weather, AFlightThatBeginsAboveTheOvercastKeepsItsStormOnTheWayDown) {
  // Set before the preset, so that the storm is first applied with the camera already above the
  // clouds.
  camera_->SetPosition({0, 5000, 0});
  Run(WeatherPreset::Stormy, 1);
  for (const float height : {2500, 1400, 500}) FlyAt(height);
  EXPECT_EQ(std::pair(weather_->Rain, weather_->Atmosphere), std::pair(Rain::Heavy, Air::Storm));
}

TEST_F(Weather, TheRainsSoundFinishesOneFadeBeforeItTakesUpTheNext) {
  const AudioSource& sound = *rain_->RainAudioSource;
  Run(WeatherPreset::Stormy, 3);
  EXPECT_NEAR(sound.volume, 0.3, 0.01);
  EXPECT_EQ(rain_->screenRaindrops.dropsPerSecond, 27);
  Run(WeatherPreset::LowVisibility, 4.5);
  // 0.3 after 3 seconds and 0.75 after 7.5 lie on one line of 0.1 a second: the new preset has not
  // bent the fade under way.
  EXPECT_NEAR(sound.volume, 0.75, 0.01);
  engine_.Run(5.2);
  EXPECT_EQ(sound.volume, 0.25f);
  EXPECT_EQ(rain_->screenRaindrops.dropsPerSecond, 6);
  // Scales the current level at once: 0.25 * 0.5 = 0.125.
  rain_->UpdateRainVolume(0.5f);
  EXPECT_EQ(sound.volume, 0.125f);
  EXPECT_TRUE(sound.IsPlaying());
  Run(WeatherPreset::Clear, 3);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(Weather, DropsLandOnTheScreenMostlyFromUpwindAndDryUpAfterTheRain) {
  const auto drops = [&] {
    return std::ranges::count_if(rain_->screenRaindrops.raindropPool,
                                 [](auto& drop) { return drop.Image->color.a > 0; });
  };
  Run(WeatherPreset::Stormy, 8);
  const auto downwind = drops();
  // Some drops are needed here, or the doubled count below would prove little.
  EXPECT_GT(downwind, 2);
  camera_->SetAngles({0, 180, 0});
  engine_.Run(5);
  EXPECT_GT(drops(), 2 * downwind);
  Run(WeatherPreset::Clear, 5);
  EXPECT_EQ(drops(), 0);
  EXPECT_EQ(rain_->raindropScreenEffect->color, kTransparent);
}

TEST_F(Weather, LightningStrikesEveryTenSecondsOfAStormAndNeverStaysBehind) {
  const auto striking = [] { return Scene::FindObject("Lightning") != nullptr; };
  weather_->Preset = WeatherPreset::Stormy;
  int strikes = 0;
  bool flashed = false;
  // Counts the steps on which a strike appears, not those on which it lasts. The limit of 60
  // seconds makes a storm without lightning fail instead of looping for ever.
  for (bool before = false; strikes < 5 && Time::Now() < 60; before = striking()) {
    engine_.Run(0.05);
    strikes += striking() && !before ? 1 : 0;
    flashed |= rain_->ThunderWhiteOBJ->IsEnabled();
  }
  EXPECT_NEAR(Time::Now(), 52.3, 0.5);
  EXPECT_TRUE(flashed);
  EXPECT_TRUE(rain_->ThunderAudioSource->IsPlaying());
  // Five strikes from a pool of three, so bolts are used again.
  EXPECT_EQ(rain_->ThunderPool.size(), 3u);
  Run(WeatherPreset::Clear, 1);
  EXPECT_FALSE(striking());
}

TEST_F(Weather, RainLeansWithTheWindAndSplashesOnNearGround) {
  Build(R"({"layer": "KV_GROUND", "position": [0, 2, 0], "components": {"BoxCollider": {"size": [100, 2, 100]}}})");
  Scene::Find<SkyAnimation>()->windSpeed = 1;
  Scene::Find<SkyAnimation>()->windDegrees = 90;
  Run(WeatherPreset::Stormy, 2);
  // A wind of 90 degrees blows towards +x, so the emitter faces up into it at 45 degrees and the
  // drops fall along the opposite direction.
  EXPECT_LT(Angle(rain_->cameraRain->Owner()->Forward(), {-1, 1, 0}), 0.1f);
  EXPECT_LT(Angle(weather_->RainParticleSystem[0]->Owner()->TransformDirection(
                      weather_->RainParticleSystem[0]->Particles()[0].velocity),
                  {1, -1, 0}),
            2);
  // The box is centred at 2 and 2 high, so its top is at 3; the ripples lie 0.2 above it.
  EXPECT_NEAR(rain_->waterRipple->Owner()->Position().y, 3.2, 0.05);
  EXPECT_FALSE(rain_->groundRaindrops->Particles().empty());
  FlyAt(500);
  // With no ground near below, the ripples rest at the origin.
  EXPECT_EQ(rain_->waterRipple->Owner()->Position(), Vec3(0));
}

TEST_F(Weather, TheWindSockTurnsTheShortWayAndHandsTheWindOn) {
  auto* sock = Build(R"({"include": "fragments/world/wind_sock", "components": {"AirportWindSock": null,
                         "KVWindSock": {"myAnimation": ".", "pivot": "Pivot"}}})")
                   ->Get<KVWindSock>();
  const Object* cloth = sock->pivot->Find("Sock");
  // From 350 to 10 the short way is 20 degrees forwards, so the angle runs on to 370 instead of
  // falling back by 340.
  sock->actualAngle = 350;
  sock->SetWindSockSpeedAndDirection(1.5f, 10);
  // The speed asked for, 1.5, is capped just below 1.
  EXPECT_EQ(GameManager::MenuConfigs.windSpeed, 0.999f);
  engine_.Run(0.1);
  EXPECT_LT(cloth->Forward().y, -0.7f);
  engine_.Run(60);
  EXPECT_NEAR(sock->actualAngle, 370, 0.1);
  EXPECT_LT(Angle(cloth->Forward(), Euler(0, 10, 0) * kForward), 3);
  EXPECT_NEAR(Scene::Find<SkyAnimation>()->windSpeed, 99.7, 0.2);
  DestroyNow(sock->Owner());
  // The stored direction is 10, although the sock's own angle ended at 370.
  EXPECT_EQ(Preferences::GetFloat("WEATHER_WIND_DEGREE", 0), 10);
}

TEST_F(Weather, TheDaylightSliderTurnsAndDimsALightThatAnotherCopies) {
  Object* root = Instantiate("developer/DaylightRig");
  engine_.Run(0.1);
  root->GetInChildren<Slider>()->SetValue(0.5f);
  engine_.Run(0.1);
  EXPECT_LT(Angle(root->Find("Sun")->Forward(), {-1, -1, 0}), 0.1f);
  EXPECT_FLOAT_EQ(root->Find("Fill")->Get<Light>()->intensity, 0.25f);
  // The copy takes over the dimming but casts no shadows of its own.
  EXPECT_EQ(root->Find("Fill")->Get<Light>()->shadows, LightShadows::None);

  Object* searchlight = root->Find("Searchlight");
  const Vec3 before = searchlight->Right();
  EXPECT_FALSE(searchlight->IsActive());
  searchlight->SetActive(true);
  engine_.Run(2);
  // About 35 degrees a second; two seconds keep the turn well below 180, beyond which Angle could
  // not tell it from a smaller one.
  EXPECT_NEAR(Angle(before, searchlight->Right()), 70, 1);
}

}  // namespace
}  // namespace kv
