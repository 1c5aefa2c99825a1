/*
 * Plays the engine and airframe sounds of an aircraft built from the baked sound fragments, and
 * checks them by the names of the sources that are heard. Start builds the aircraft and Heard sets
 * an airspeed, updates both sound managers and lists the names, so a change made by a test shows
 * only after the next call of Heard. The last two tests work on single sounds without an aircraft.
 */
#include <fmt/format.h>

#include "aircraft/engines/kv_engine.h"
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_input_manager.h"
#include "aircraft/kv_instruments_manager.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "aircraft/presentation/sound/kv_engine_sound_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_system.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class AircraftSoundTest : public testing::Test {
 protected:
  AircraftSoundTest() {
    engine.Add<PhysicsSystem>();
    engine.Add<AudioSystem>();
    RegisterComponents<KVAircraft, KVInputManager, KVFuelManager, KVEngine, KVAircraftSoundManager,
                       KVEngineSoundManager>();
    // The flag is static and outlives a test, and one test leaves it set.
    KVAircraftSoundManager::isInsideCockpit = false;
  }

  void Start(const std::string& engineKind, const std::string& airframeKind = "light") {
    // Doubled braces are literal ones to the formatter; the two single pairs take the kinds of
    // engine and airframe. The engine starts at 250 of 1000 RPM, so its sounds begin as those of a
    // running engine.
    Object* root = Build(fmt::format(R"({{"name": "Aircraft",
      "components": {{
        "RigidBody": {{"isKinematic": true}}, "KVInputManager": {{}}, "KVFuelManager": {{"maxCapacity": 9, "currentCapacity": 9}},
        "KVEngine": {{"aircraft": ".", "myTransform": ".", "MaxRPM": 1000, "CurrentRPM": 250, "soundManager": "EngineSound"}},
        "KVAircraft": {{"aircraftTransform": ".", "aircraftRigidBody": ".", "inputManager": ".", "fuelManager": ".",
                       "aircraftEngines": ["."], "soundsManager": "AirframeSound", "maxIndicatedSpeedKnots": 150}}}},
      "children": [{{"include": "fragments/sounds/engine_{}"}}, {{"include": "fragments/sounds/airframe_{}"}}]}})",
                                     engineKind, airframeKind));
    aircraft = root->Get<KVAircraft>();
    airframe = root->GetInChildren<KVAircraftSoundManager>();
    sounds = root->GetInChildren<KVEngineSoundManager>();
    aircraft->StartCustom(false);
    aircraft->isPlayer = true;
  }

  /// Updates the sounds at this airspeed, and names the sources of `manager` that are then heard.
  std::vector<std::string> Heard(Component* manager, float knots = 0) {
    // The instruments keep the speed in metres per second.
    aircraft->instrumentsManager->aircraftVelocityMagnitude = knots / KVConversions::MetersPerSecondToKnots;
    sounds->UpdateCustom(1);
    airframe->UpdateCustom(0, 0.02f);
    std::vector<std::string> names;
    // Only sources below the manager are listed, so aircraft left over from an earlier Start don't
    // count. A source that plays at zero volume is not heard.
    for (const AudioSource* source : manager->Owner()->GetAllInChildren<AudioSource>()) {
      if (source->IsPlaying() && source->volume > 0) names.push_back(source->Owner()->Name());
    }
    return names;
  }

  Engine engine{{.dataFolder = BakedData()}};
  Ref<KVAircraft> aircraft;
  Ref<KVAircraftSoundManager> airframe;
  Ref<KVEngineSoundManager> sounds;
};

TEST_F(AircraftSoundTest, EveryKindLoadsRisesInPitchWithRpmAndChangesInTheCockpit) {
  // Made before the aircraft, so that errors while loading a kind are caught too.
  const ErrorLog log;
  const std::pair<const char*, const char*> kinds[] = {{"piston", "light"},    {"radial", "light"},
                                                       {"turboprop", "light"}, {"jet", "airliner"},
                                                       {"fighter", "fighter"}, {"rotor", "helicopter"}};
  for (const auto& [engineKind, airframeKind] : kinds) {
    SCOPED_TRACE(engineKind);
    Start(engineKind, airframeKind);
    float lastPitch = 0;
    // All above a helicopter's idle, which is the highest.
    for (const float rpm : {700, 850, 1000}) {
      sounds->engine->CurrentRPM = rpm;
      EXPECT_THAT(Heard(sounds), testing::Contains("Outside"));
      // Heard has just updated the pitch for this RPM. It must rise strictly with each of the
      // three steps.
      EXPECT_GT(sounds->combustionSounds[1].audioSource->pitch, lastPitch);
      lastPitch = sounds->combustionSounds[1].audioSource->pitch;
    }
    KVAircraftSoundManager::isInsideCockpit = true;
    // In the cockpit no source may be heard whose name does not end in Inside. The sound checked
    // next must go on playing all the same, heard or not.
    EXPECT_THAT(Heard(sounds), testing::AllOf(testing::Contains("Inside"), testing::Each(testing::EndsWith("Inside"))));
    EXPECT_TRUE(sounds->combustionSounds[1].IsPlaying());
    KVAircraftSoundManager::isInsideCockpit = false;
  }
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(AircraftSoundTest, AnEngineStopsAndStartsInStagesButNotWithoutFuel) {
  Start("jet");
  // The calls return how long their stage takes in seconds, or 0 when there is nothing to do.
  EXPECT_EQ(sounds->PlayStartSounds(), 0) << "it is running already";
  EXPECT_EQ(sounds->PlayShutdownSounds(), sounds->stopTime);
  EXPECT_THAT(Heard(sounds), ElementsAre("ShutDown"));
  // Lets the shutdown sound run out; a second shutdown then finds the engine stopped.
  engine.Run(12);
  EXPECT_EQ(sounds->PlayShutdownSounds(), 0);

  aircraft->fuelManager->currentCapacity = 0;
  // A value of its own tells a start without fuel from an ordinary one: the starter turns for 9
  // seconds, combustion returns 0 and only the dry sound is heard.
  sounds->nonCombustionStartupTime = 9;
  EXPECT_EQ(sounds->PlayStartSounds(), 9);
  EXPECT_EQ(sounds->PlayCombustionStartSounds(), 0);
  EXPECT_THAT(Heard(sounds), ElementsAre("Dry"));
  engine.Run(12);

  // Any fuel at all is enough for the whole start, and its three sounds overlap.
  aircraft->fuelManager->currentCapacity = 1;
  EXPECT_EQ(sounds->PlayStartSounds(), sounds->startupTime);
  EXPECT_EQ(sounds->PlayCombustionStartSounds(), sounds->combustionStartTime);
  EXPECT_THAT(Heard(sounds), UnorderedElementsAre("Starter", "LightUp", "Whine"));
}

TEST_F(AircraftSoundTest, StartAndShutDownKeepToTheChosenVolumeAndAreHeardInTheCockpit) {
  Start("piston");
  aircraft->SetVolumes(0, 0);
  sounds->PlayShutdownSounds();
  EXPECT_THAT(Heard(sounds), IsEmpty());

  const AudioSource& starter = *sounds->starterSounds[0].audioSource;
  // Read before the starter is first played. It can't be 0 unnoticed, because Heard would then not
  // name the starter.
  const float full = starter.volume;
  aircraft->SetVolumes(0.5f, 0.5f);
  // Running sounds have a version for the cockpit, but the starter is a single source and must be
  // heard there too.
  KVAircraftSoundManager::isInsideCockpit = true;
  sounds->PlayStartSounds();
  EXPECT_THAT(Heard(sounds), ElementsAre("Starter"));
  EXPECT_FLOAT_EQ(starter.volume, full / 2);
}

TEST_F(AircraftSoundTest, WarningsLastAsLongAsTheirCauseAndEventsAreNotRestarted) {
  Start("piston");
  std::vector<bool> reports;
  aircraft->instrumentsManager->overspeedWarning.SubscribeForever([&](bool on) { reports.push_back(on); });
  airframe->PlayStallWarning(true);
  // The limit is 150 knots, so 151 sets the overspeed warning off and 149 ends it. The event fires
  // on each change.
  EXPECT_THAT(Heard(airframe, 151), UnorderedElementsAre("Wind", "Stall", "Overspeed"));
  airframe->PlayStallWarning(false);
  EXPECT_THAT(Heard(airframe, 149), ElementsAre("Wind"));
  EXPECT_THAT(reports, ElementsAre(true, false));
  airframe->PlayStallWarning(true);
  aircraft->centerOfGravity = aircraft->Owner()->Add<KVCenterOfGravity>();
  // The stall warning is on at this point, and the crash must silence it.
  aircraft->CrashAirplane({}, true, false);
  EXPECT_THAT(Heard(airframe), UnorderedElementsAre("Wind", "Crash"));

  airframe->PlayGearDownSound(0);
  engine.Run(1);
  airframe->PlayGearDownSound(0);
  airframe->PlayFuselageScrapeSound();
  // A second of play moves a source on by its pitch. Had the second call restarted the sound, it
  // would be near 0.
  EXPECT_NEAR(airframe->gearDown[0].audioSource->Position(), airframe->gearDown[0].audioSource->pitch, 0.05);
  // The scrape begins half a second into its clip.
  EXPECT_FLOAT_EQ(airframe->fuselageScrapeSound[0].audioSource->Position(), 0.5f);
}

TEST_F(AircraftSoundTest, OfAnotherAirframeOnlyTheCrashIsHeard) {
  Start("piston");
  aircraft->isPlayer = false;
  airframe->PlayFlapsSound();
  airframe->PlayCrashSound();
  // 200 knots is over the limit, yet neither wind nor overspeed is heard, and nor are the flaps.
  EXPECT_THAT(Heard(airframe, 200), ElementsAre("Crash"));
}

TEST_F(AircraftSoundTest, WithoutCurvesVolumeAndPitchFollowALine) {
  KVGeneralSound sound;
  sound.audioSource = Object::Create("Source")->Add<AudioSource>();
  sound.minimumVolume = 0.4f;
  sound.maximumRate = 2;
  sound.maximumSpeed = 120;
  // The lowest speed of the line, the airspeed, and the volume and pitch expected.
  const float cases[][4] = {
      {20, 0, 0, 0}, {20, 10, 0.1f, 0.5f}, {20, 70, 0.35f, 1.5f}, {20, 500, 0.5f, 2}, {0, 0, 0, 1}};
  for (const auto& [lowest, knots, volume, pitch] : cases) {
    // Up to the lowest speed, volume and pitch rise from 0 to the minimum volume and 1; from there
    // to 120 knots they rise to 1 and 2. The chosen volume of 0.5 scales the result: 70 knots is
    // halfway from 20 to 120, so 0.7 * 0.5 = 0.35 at pitch 1.5. Above 120 nothing rises further.
    // With a lowest speed of 0, standing still must give silence at pitch 1 instead of a division
    // by zero.
    sound.minimumSpeed = lowest;
    sound.FollowAirspeed(knots, 0.5f);
    EXPECT_FLOAT_EQ(sound.audioSource->volume, volume) << knots;
    EXPECT_FLOAT_EQ(sound.audioSource->pitch, pitch) << knots;
  }
}

TEST_F(AircraftSoundTest, AnEngineIsLoudestAlongItsCone) {
  KVEngineSound sound;
  sound.myTransform = Object::Create("Engine");
  sound.myTransform->SetAngles({0, 30, 0});
  // The direction is relative to the engine: 30 + 60 puts the axis at 90, from which the camera's
  // angles below are counted.
  sound.soundDirection = Euler(0, 60, 0);
  sound.insideConeAngle = 40;
  sound.outsideConeAngle = 100;
  sound.outsideConeVolume = 0.6f;
  sound.StartCustom();
  sound.cameraTransform = Object::Create("Camera");
  // Both cone angles are measured from the axis, not across the cone. The volume falls from 1 on
  // the axis to 0.6 at 40 degrees, then to 0 at 100: at 20 it is 0.8, at 70 half of 0.6.
  for (const auto& [angle, volume] : {std::pair{0.0f, 1.0f}, {20, 0.8f}, {40, 0.6f}, {70, 0.3f}, {150, 0}}) {
    sound.cameraTransform->SetPosition(Euler(0, 90 + angle, 0) * kForward * 10.0f);
    EXPECT_NEAR(sound.FindVolumeByAngle(), volume, 1e-3) << angle;
  }
  // The camera is still at 150 degrees, where the sound was silent a moment ago.
  sound.insideConeAngle = sound.outsideConeAngle = 360;
  EXPECT_EQ(sound.FindVolumeByAngle(), 1);
}

}  // namespace
}  // namespace kv
