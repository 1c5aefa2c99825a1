/*
 * Plays particle controllers and the records that instantiate effects, and judges them by the
 * particles then alive. The sequence tests build a small tree and read it straight after Play,
 * with no frame between. The record tests attach effects to a bare aircraft, and one of them runs
 * frames to compare densities at two frame rates.
 */
#include <set>

#include "aircraft/presentation/presentation_fixture.h"
#include "engine/assets/resources.h"

namespace kv {
namespace {

class EffectsTest : public PresentationTest {
 protected:
  /// A controller over three others that fire one system each.
  static KVParticlesController& MakeTree(std::string_view fields) {
    return *Build(R"({"components": {"KVParticlesController": {"childControllers": ["A", "B", "C"], )" +
                  std::string(fields) + R"(}},
        "children": [{"each": [{"id": "A"}, {"id": "B"}, {"id": "C"}], "name": "$id", "active": false, "components": {
          "ParticleSystem": {}, "KVParticlesController": {"myType": "NoSequence", "childParticles": ["."]}}}]})")
                ->Get<KVParticlesController>();
  }

  static KVParticlesConfig Record(KVAircraft& aircraft, std::string_view effect, bool looping) {
    KVParticlesConfig record;
    record.particlePrefab = Resources::Load<Template>(effect);
    record.myTransform = aircraft.Owner();
    record.aircraft = &aircraft;
    record.looping = looping;
    return record;
  }

  // Counts the live particles of every system at or below the object, so an aircraft's count takes
  // in the effects instantiated under it.
  static size_t CountParticles(const Object* effect) {
    size_t count = 0;
    for (ParticleSystem* system : effect->GetAllInChildren<ParticleSystem>()) count += system->Particles().size();
    return count;
  }
};

TEST_F(EffectsTest, ARandomSequencePlaysDistinctChildrenAndAtLeastOne) {
  // The upper bound is exclusive and the count is held between 1 and the number of children: [1,
  // 3] gives 1 or 2, [2, 5] would give 2 to 4 but there are only three children, and [0, 0] still
  // plays one.
  const std::pair<const char*, std::set<size_t>> cases[] = {{"[0, 0]", {1}}, {"[2, 5]", {2, 3}}, {"[1, 3]", {1, 2}}};
  for (const auto& [range, expected] : cases) {
    auto& tree = MakeTree(fmt::format(R"("myType": "RandomSequence", "randomCount": {})", range));
    std::set<size_t> counts;
    // Forty plays make it very unlikely that a possible count never turns up.
    for (int play = 0; play < 40; ++play) {
      tree.Play({});
      counts.insert(CountParticles(tree.Owner()));
      // A child picked twice in one play would hold two particles.
      for (const auto& child : tree.childControllers) EXPECT_LE(CountParticles(child->Owner()), 1u);
      // Without clearing, the particles of this play would be counted in the next.
      tree.Stop(StopBehaviour::StopEmittingAndClear);
    }
    EXPECT_EQ(counts, expected) << range;
  }
}

TEST_F(EffectsTest, ALinearSequenceStepsEveryChildAlongItsOffset) {
  auto& tree =
      MakeTree(R"("myType": "LinearSequence", "frequency": [3, 4], "minOffset": [0, 0, 5], "maxOffset": [0, 0, 5])");
  // A frequency of [3, 4] always means 3 steps, and equal offsets leave nothing to chance. The
  // first particle is already one offset away from the start, at 100 + 5, and each child begins
  // again from 100.
  tree.Play({0, 0, 100});
  for (const auto& child : tree.childControllers) {
    std::vector<float> places;
    for (const Particle& particle : child->Get<ParticleSystem>()->Particles()) places.push_back(particle.position.z);
    EXPECT_THAT(places, testing::ElementsAre(105, 110, 115));
  }
}

TEST_F(EffectsTest, ARecordInstantiatesOnceAndListsOnlyWhatStaysInTheAir) {
  KVAircraft& aircraft = MakeAircraft();
  aircraft.Owner()->SetAngles({0, 90, 0});
  Record(aircraft, "effects/light_red", true).Play({}, true);
  EXPECT_TRUE(aircraft.particles.empty());

  KVParticlesConfig contrail = Record(aircraft, "effects/contrail", true);
  contrail.zOffset = -2;
  contrail.Play({}, false);
  contrail.Play({0, 5, 0}, false);
  ASSERT_EQ(aircraft.particles.size(), 1u);
  // With a heading of 90 the aircraft's forward is +x, so a zOffset of -2 ends up at x = -2. The
  // second Play moved the first instance instead of making another.
  EXPECT_LT(Distance(aircraft.particles[0]->Owner()->Position(), {-2, 5, 0}), 1e-4f);
  EXPECT_TRUE(aircraft.particles[0]->IsPlaying());

  // A record without a prefab must take Play and Stop without making anything.
  KVParticlesConfig empty;
  empty.Play({}, false);
  empty.Stop(StopBehaviour::StopEmitting);
  EXPECT_FALSE(empty.instantiatedParticleTransform);
}

TEST_F(EffectsTest, ContactEffectsAreAsDenseAtAnyFrameRateAndEndByThemselves) {
  for (const char* effect : {"effects/dust", "effects/spray", "effects/sparks"}) {
    std::vector<float> counts;
    // A new aircraft for each rate keeps the two counts apart.
    for (const int framesPerSecond : {20, 144}) {
      KVAircraft& aircraft = MakeAircraft();
      KVParticlesConfig record = Record(aircraft, effect, false);
      // Two seconds at 30 units a second, with Play called in every frame as for a lasting
      // contact.
      for (int frame = 0; frame < 2 * framesPerSecond; ++frame) {
        aircraft.Owner()->SetPosition(kForward * (30.0f * frame / framesPerSecond));
        record.Play(aircraft.Owner()->Position(), false);
        engine_.Frame(1.0 / framesPerSecond);
      }
      counts.push_back(CountParticles(aircraft.Owner()));
      // Play is no longer called, and nothing calls Stop: the effect has to run out by itself.
      engine_.Run(3);
      EXPECT_EQ(CountParticles(aircraft.Owner()), 0u) << effect;
    }
    // An effect that emitted nothing would give 0 / 0, which is not a number and fails here as
    // well.
    EXPECT_NEAR(counts[0] / counts[1], 1, 0.2) << effect;
  }
}

}  // namespace
}  // namespace kv
