#pragma once

#include <span>

#include "engine/core/curve.h"
#include "engine/effects/particle.h"
#include "engine/effects/particle_renderer.h"

namespace kv {

enum class StopBehaviour { StopEmittingAndClear, StopEmitting };

/// The frame in which particles live. `Root` is that of the emitter's topmost ancestor, for scenery that is moved as
/// a whole.
enum class ParticleSpace { World, Local, Root };

/// Emits, moves and draws particles. Sizes, speeds and distances are multiplied by the object's scale, so one
/// template serves things of any size. It draws from a random generator of its own, never from the game's.
class ParticleSystem : public ParticleRenderer {
 public:
  /// After everything that moves the emitter.
  static constexpr int kOrder = 1000;

  bool looping = false;
  /// Starts by itself whenever it becomes active.
  bool playOnAwake = false;
  float duration = 1;  ///< of one cycle, s
  float simulationSpeed = 1;
  /// A full system emits nothing more, except that a ribbon gives up its oldest particle.
  int maxParticles = 100;
  ParticleSpace space = ParticleSpace::World;

  bool emissionEnabled = true;
  ValueRange rateOverTime;     ///< per second
  float rateOverDistance = 0;  ///< per metre that the emitter moves
  /// The most that the two rates give together, per second. It thins a fast emitter's trail evenly, where a full
  /// system would leave gaps in it.
  float maxRate = kInfinity;
  /// In rising time.
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  /// Each call of `Emit` starts a cycle of these, so that a single particle can set off a whole effect.
  std::vector<Ref<ParticleSystem>> subEmitters;

  ValueRange startLifetime = 1;  ///< s
  ValueRange startSpeed;         ///< m/s
  ValueRange startSize = 1;      ///< m
  /// Takes the three sizes below in place of `startSize`.
  bool startSize3D = false;
  ValueRange startSizeX = 1;
  ValueRange startSizeY = 1;
  ValueRange startSizeZ = 1;
  ValueRange startRotation;  ///< degrees
  ValueRange spin;           ///< degrees per second
  /// Each particle takes the colour at a random place of it.
  Gradient startColor;
  /// The share of the emitter's velocity that a particle starts with.
  float inheritVelocity = 0;
  /// Gravity or buoyancy along the axes of `space`, m/s².
  Vec3 acceleration;
  float drag = 0;  ///< per second

  /// Changes nothing in a system that is playing already.
  void Play(bool withChildren = true);
  void Stop(StopBehaviour behaviour = StopBehaviour::StopEmitting, bool withChildren = true);
  void Clear() { particles_.clear(); }
  /// At once, whether it is playing or not.
  void Emit(int count);
  /// Whether it is emitting; particles may outlive that.
  bool IsPlaying() const { return playing_; }
  /// Oldest first.
  std::span<Particle> Particles() { return particles_; }
  /// Follows a shift of the whole scene. Particles that live in an object's frame go with that object anyway.
  void MoveWithWorld(Vec3 offset);

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnCreate() override;
  void OnEnable() override;
  /// Drops the particles. A looping system that was playing starts over when it is active again.
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  /// The emitter's pose in the particles' space.
  struct Emitter {
    Vec3 position;
    Quat rotation;
    float scale = 1;
  };

  Cloud CurrentCloud() const override;
  Object* Frame() const;
  Emitter FindEmitter() const;
  void StartCycle();
  void Move(Particle& particle, float seconds, float scale) const;
  void EmitSteadily(const Emitter& emitter, float seconds);
  void EmitBursts(const Emitter& emitter);
  void AdvanceCycle(const Emitter& emitter, float seconds);
  /// `lateness` is how long ago in this frame it was born, s.
  void Spawn(const Emitter& emitter, float lateness = 0);

  std::vector<Particle> particles_;
  Generator random_;
  Vec3 lastPosition_;
  Vec3 emitterVelocity_;
  float travelled_ = 0;
  float cycleTime_ = 0;
  /// The fraction of a particle that the rates have run up.
  float owed_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  /// `lastPosition_` is from the frame before.
  bool tracking_ = false;
  bool ribbonBroken_ = true;
};

}  // namespace kv
