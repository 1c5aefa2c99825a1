/*
 * Runs particle systems built from small templates for a known time or distance and compares the
 * particles left with a count worked out by hand. Make attaches a system to a new object, under a
 * parent if one is given, and Fly moves that object while stepping the engine. Tests that count
 * over time give particles a lifetime of 9 seconds, so that none dies before the count. The engine
 * belongs to the fixture, so objects made earlier in a test go on running beside later ones.
 */
#include "engine/effects/particle_system.h"

#include "engine/effects/effect_components.h"
#include "engine/scene/engine.h"
#include "support/test_support.h"

namespace kv {
namespace {

class ParticleSystemTest : public testing::Test {
 protected:
  ParticleSystemTest() { RegisterEffectComponents(); }

  static ParticleSystem& Make(std::string_view fields, Object* parent = nullptr) {
    return *Build(fmt::format(R"({{"components": {{"ParticleSystem": {{{}}}}}}})", fields), parent)
                ->Get<ParticleSystem>();
  }

  /// Flies the emitter along z.
  void Fly(ParticleSystem& system, float speed, int frames, int framesPerSecond = 60) {
    for (int frame = 0; frame < frames; ++frame) {
      // The move comes before the frame, so the system sees each step in the frame it belongs to.
      // The whole flight covers speed * frames / framesPerSecond.
      system.Owner()->SetPosition(system.Owner()->Position() + kForward * (speed / framesPerSecond));
      engine_.Frame(1.0 / framesPerSecond);
    }
  }

  Engine engine_;
};

TEST_F(ParticleSystemTest, AFastEmitterLeavesEvenlySpacedParticlesAtAnyFrameRate) {
  for (const int framesPerSecond : {20, 60, 144}) {
    for (const char* rate : {R"("rateOverTime": 50)", R"("rateOverDistance": 0.25)"}) {
      SCOPED_TRACE(fmt::format("{} at {} frames a second", rate, framesPerSecond));
      auto& system = Make(fmt::format(R"({}, "looping": true, "playOnAwake": true, "startLifetime": 9)", rate));
      // One very short frame at rest starts the system at its place with next to no time to emit.
      Fly(system, 0, 1, 10000);
      // One second at 200 units a second. 50 particles a second and 0.25 particles a unit both
      // come to 50 particles, 4 units apart. At 20 frames a second each frame covers 10 units, so
      // particles have to be placed between frame positions.
      Fly(system, 200, framesPerSecond, framesPerSecond);
      const auto particles = system.Particles();
      EXPECT_NEAR(particles.size(), 50, 1);
      for (size_t index = 1; index < particles.size(); ++index) {
        EXPECT_NEAR(particles[index].position.z - particles[index - 1].position.z, 4, 0.01);
      }
    }
  }
}

TEST_F(ParticleSystemTest, BurstsFireOnceACycleAndPlayingAgainDoesNotRestartIt) {
  auto& system = Make(R"("duration": 1, "startLifetime": 9, "bursts": [{"count": 3}, {"time": 0.5, "count": 2}])");
  for (int frame = 0; frame < 50; ++frame) {
    // Called in each of the 50 frames, past the burst at 0.5 seconds; a restart would fire the
    // first burst again and exceed 3 + 2.
    system.Play();
    engine_.Frame(1.0 / 60);
  }
  engine_.Run(2);
  EXPECT_EQ(system.Particles().size(), 5u);
  EXPECT_FALSE(system.IsPlaying());

  system.Clear();
  system.looping = true;
  system.Play();
  engine_.Run(2.2);
  // Bursts fall at 0, 0.5, 1, 1.5 and 2 seconds: 3 + 2 + 3 + 2 + 3 = 13.
  EXPECT_EQ(system.Particles().size(), 13u);
}

TEST_F(ParticleSystemTest, StoppingReachesChildrenAndClearsOnlyWhenAsked) {
  auto& parent = Make(R"("looping": true)");
  auto& child = Make(R"("looping": true, "rateOverTime": 500, "maxParticles": 20)", parent.Owner());
  parent.Play();
  engine_.Run(0.5);
  parent.Stop(StopBehaviour::StopEmitting);
  // Half a second at 500 a second would give 250, so the cap of 20 decides. The particles outlive
  // the stop and then die of age.
  EXPECT_EQ(child.Particles().size(), 20u);
  engine_.Run(1.1);
  EXPECT_TRUE(child.Particles().empty());

  parent.Play();
  engine_.Run(0.5);
  parent.Stop(StopBehaviour::StopEmittingAndClear);
  EXPECT_TRUE(child.Particles().empty());
}

TEST_F(ParticleSystemTest, OneEmittedParticleRunsItsSubEmitterForACycle) {
  auto& trigger = Make("");
  auto& cloud = Make(R"("duration": 0.5, "rateOverTime": 20, "startLifetime": 9)", trigger.Owner());
  trigger.subEmitters = {&cloud};
  trigger.Emit(1);
  engine_.Run(2);
  // Half a second at 20 a second gives 10; the rest of the two seconds adds none, as the cycle
  // does not repeat.
  EXPECT_NEAR(cloud.Particles().size(), 10, 1);
}

TEST_F(ParticleSystemTest, AWorldShiftKeepsATrailWholeButATeleportBreaksIt) {
  auto& trail = Make(R"("mode": "Ribbon", "looping": true, "playOnAwake": true, "rateOverDistance": 0.5)");
  const auto pieces = [&] { return std::ranges::count(trail.Particles(), true, &Particle::startsRibbon); };
  Fly(trail, 60, 10);
  const Vec3 shift{0, 0, -1000};
  trail.Owner()->SetPosition(trail.Owner()->Position() + shift);
  // Moving the owner alone is a teleport. This call tells the system that the world moved along,
  // so the particles shift too and the ribbon goes on.
  trail.MoveWithWorld(shift);
  Fly(trail, 60, 10);
  EXPECT_EQ(pieces(), 1);
  // Fly's first step is 60 / 60 = 1, so the oldest particle was laid at 1, and 1 - 1000 = -999.
  EXPECT_NEAR(trail.Particles().front().position.z, -999, 0.01);

  trail.Owner()->SetPosition({5000, 0, 0});
  Fly(trail, 60, 10);
  EXPECT_EQ(pieces(), 2);
  // The 30 units flown give about 15 particles; filling the jump of 5000 would add some 2500.
  EXPECT_LT(trail.Particles().size(), 18u) << "nothing is emitted along the jump";
}

TEST_F(ParticleSystemTest, ParticlesInAnObjectsFrameIgnoreAWorldShift) {
  Object* city = Object::Create("City");
  city->SetPosition({100, 0, 0});
  for (const char* space : {R"("space": "Local")", R"("space": "Root")"}) {
    auto& system = Make(space, city);
    system.Emit(1);
    system.MoveWithWorld({1000, 0, 0});
    EXPECT_EQ(system.Particles()[0].position, Vec3(0)) << space;
  }
}

TEST_F(ParticleSystemTest, LeavesTheGamesRandomNumbersAlone) {
  // A copy, which stays at the present state while the engine runs. Equal next bits prove that
  // nothing was drawn from the shared generator.
  Generator untouched = Random::Shared();
  Make(R"("playOnAwake": true, "rateOverTime": [10, 90], "startSize": [1, 2])");
  engine_.Run(1);
  EXPECT_EQ(Random::Shared().Bits(), untouched.Bits());
}

}  // namespace
}  // namespace kv
