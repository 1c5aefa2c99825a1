/*
 * Checks when an aircraft light glows, whom it obeys and how large it is drawn. Each light gets an
 * aircraft, a camera and a glow effect of its own, so several can exist in one test without
 * sharing a distance. Switching goes through ActivateLights, while UpdateCustom sets the scale and
 * times the beacons.
 */
#include "aircraft/presentation/kv_aircraft_light.h"
#include "aircraft/presentation/presentation_fixture.h"
#include "engine/assets/resources.h"

namespace kv {
namespace {

using Kind = KVAircraftLight::LightTypes;

class LightsTest : public PresentationTest {
 protected:
  static KVAircraftLight& MakeLight(Kind kind, float aircraftSize = 10) {
    KVAircraft& aircraft = MakeAircraft();
    aircraft.airplaneSize = Vec2(aircraftSize);
    aircraft.mainCameraTransform = Object::Create("Camera");
    auto& light = *Object::Create("Lamp", aircraft.Owner())->Add<KVAircraftLight>();
    light.aircraft = &aircraft;
    light.lightType = kind;
    // The glow has to be in the list, with its prefab and transform, before StartCustom is called.
    KVParticlesConfig& glow = light.childLightParts.emplace_back();
    glow.particlePrefab = Resources::Load<Template>("effects/light_red");
    glow.myTransform = light.Owner();
    glow.looping = true;
    light.StartCustom();
    return light;
  }

  // A light that was never lit may have no particle system yet, which counts as dark.
  static bool Glows(const KVAircraftLight& light) {
    auto* system = light.Owner()->GetInChildren<ParticleSystem>();
    return system && !system->Particles().empty();
  }
};

TEST_F(LightsTest, StartsOffAndObeysItsOwnKindOrNone) {
  KVAircraftLight& light = MakeLight(Kind::Navigation);
  std::vector<bool> reports;
  light.aircraft->instrumentsManager->lightStateChanged.Subscribe(
      &light, [&](Kind, bool on, const std::string&) { reports.push_back(on); });
  // A light ignores a call for another kind, and None addresses every kind. The ignored first step
  // must not be reported either, so three calls give two reports.
  const std::tuple<Kind, bool, bool> steps[] = {
      {Kind::Landing, true, false}, {Kind::None, true, true}, {Kind::Navigation, false, false}};
  for (const auto& [kind, turnOn, glows] : steps) {
    light.ActivateLights(kind, turnOn);
    engine_.Run(0.1);
    EXPECT_EQ(light.lightIsOn, glows);
    EXPECT_EQ(Glows(light), glows);
  }
  EXPECT_THAT(reports, testing::ElementsAre(true, false));
}

TEST_F(LightsTest, GrowsWithDistanceByKindAndAircraftSize) {
  const struct {
    Kind kind;
    float aircraftSize, distance, scale;
  } cases[] = {{Kind::Strobe, 10, 0, 1 + 8.0f / 763},
               {Kind::Strobe, 30, 40, 1 + 8.0f * 1600 / (6804 - 825)},
               {Kind::Strobe, 11, 900, 8},
               {Kind::Strobe, 15, 900, 5.2f},
               {Kind::Navigation, 20, 900, 6.4f},
               {Kind::Landing, 10, 900, 1}};
  for (const auto& row : cases) {
    KVAircraftLight& light = MakeLight(row.kind, row.aircraftSize);
    light.aircraft->mainCameraTransform->SetPosition(kUp * row.distance);
    light.UpdateCustom({});
    light.UpdateCustom({});
    EXPECT_NEAR(light.Owner()->LocalScale().x, row.scale, 1e-3) << row.aircraftSize << " m at " << row.distance;
  }
}

TEST_F(LightsTest, BeaconsSwitchedOnAtOnceAppearOutOfStep) {
  // The counter is static and would otherwise carry on from lights of earlier tests, which would
  // shift the beacons' turns.
  KVAircraftLight::indexForLight = 0;
  KVAircraftLight* beacons[] = {&MakeLight(Kind::Beacon), &MakeLight(Kind::Beacon), &MakeLight(Kind::Beacon)};
  for (auto* beacon : beacons) beacon->ActivateLights(Kind::None, true);
  // Time adds up over the calls: 10, 12 and 4 frames of 0.1 s check the beacons at 1, 2.2 and 2.6
  // s. The third appears first, then the first, then the second.
  const auto glowingAfter = [&](int tenths) {
    for (int frame = 0; frame < tenths; ++frame) {
      for (auto* beacon : beacons) beacon->UpdateCustom({});
      engine_.Frame(0.1);
    }
    return std::vector{Glows(*beacons[0]), Glows(*beacons[1]), Glows(*beacons[2])};
  };
  EXPECT_THAT(glowingAfter(10), testing::ElementsAre(false, false, true));
  EXPECT_THAT(glowingAfter(12), testing::ElementsAre(true, false, true));
  EXPECT_THAT(glowingAfter(4), testing::ElementsAre(true, true, true));
}

}  // namespace
}  // namespace kv
