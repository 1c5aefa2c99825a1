/*
 * Checks through a live particle system that the extension's setters sort their bounds and that
 * setting a rate turns emission on.
 */
#include "framework/kv_particle_system_extension.h"

#include "engine/scene/engine.h"
#include "support/test_support.h"

namespace kv {
namespace {

TEST(KVParticleSystemExtensionTest, SettersOrderTheirRangesAndSwitchOnWhatTheySet) {
  Engine engine;
  auto* system = Object::Create("Burner")->Add<ParticleSystem>();
  KVParticleSystemExtension::SetStartSpeed(system, 8, 2);
  EXPECT_EQ(system->startSpeed.minimum, 2);
  EXPECT_EQ(system->startSpeed.maximum, 8);
  // Bounds that are almost equal count as one constant.
  KVParticleSystemExtension::SetStartSpeed(system, 5, 5.000001f);
  EXPECT_TRUE(system->startSpeed.IsConstant());

  KVParticleSystemExtension::Set3DStartSize(system, 1, 1, 2, 2, 3, 3);
  KVParticleSystemExtension::SetEmissionEnabled(system, false);
  // Emission was just switched off, so particles appear only if setting the rate switches it on
  // again.
  KVParticleSystemExtension::SetEmissionRateOverTime(system, 10);
  system->Play();
  engine.Run(0.5);
  ASSERT_FALSE(system->Particles().empty());
  EXPECT_EQ(system->Particles()[0].size, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace kv
