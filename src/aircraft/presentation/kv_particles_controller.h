#pragma once

#include "engine/effects/particle_system.h"

namespace kv {

class AudioSource;

/// A node of an effect template's tree, which decides which particle systems fire and where.
class KVParticlesController : public Component {
 public:
  enum class ControllerTypes {
    /// Every child controller.
    StandardSequence,
    /// Some of the children, each at most once.
    RandomSequence,
    /// Every child several times, along a line.
    LinearSequence,
    /// Only the sound.
    DistanceSequence,
    /// Its own particle systems.
    NoSequence
  };

  ControllerTypes myType = ControllerTypes::StandardSequence;
  std::vector<Ref<KVParticlesController>> childControllers;
  std::vector<Ref<ParticleSystem>> childParticles;
  /// The range of a line's step on each axis, m.
  Vec3 minOffset;
  Vec3 maxOffset;
  /// The range of the number of a line's steps, upper end excluded.
  Vec2 frequency;
  /// The range of the number of random children, upper end excluded.
  Vec2 randomCount;
  Ref<AudioSource> fxaudio;

  void Play(Vec3 worldPosition);
  void Stop(StopBehaviour behaviour);

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;

 private:
  int DrawCount(Vec2 range);
  void PlayRandomChildren(Vec3 position);
  void PlayAlongLine(Vec3 position);
  void FireParticles(Vec3 position);

  Generator random_;
  /// The children in the order of the last draw.
  std::vector<Ref<KVParticlesController>> shuffled_;
};

}  // namespace kv
