/*
 * Simulates particles once a frame in OnLateUpdate: the living ones move and age, the expired ones
 * are dropped, the rates emit new ones along the emitter's path, and then the cycle advances and
 * fires its bursts. Play and Stop switch only the emission unless clearing is asked for, so
 * particles otherwise live out their time. Particle positions and lastPosition_ are in the space
 * that Frame picks, and FindEmitter brings the emitter into it. CurrentCloud hands the result to
 * the drawing half.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>

namespace kv {
namespace {

// An emitter that goes further than this in a frame was put somewhere else; it didn't fly there.
constexpr float kFastestEmitter = 1500;  // m/s
constexpr float kLongestJump = 50;       // m
// A lifetime of 0 would make the life fraction divide by zero.
constexpr float kShortestLife = 1e-3f;   // s

// Walks the tree itself, since effects are played and stopped every frame and a list of them would allocate.
template <class Visit>
void ForSystemsBelow(const Object& object, const Visit& visit) {
  for (const Object* child : object.Children()) {
    if (auto* system = child->Get<ParticleSystem>()) visit(*system);
    ForSystemsBelow(*child, visit);
  }
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
  ParticleRenderer::Describe(fields);
  KV_FIELDS(looping, playOnAwake, duration, simulationSpeed, maxParticles, space);
  KV_FIELDS(emissionEnabled, rateOverTime, rateOverDistance, maxRate, bursts, shape, subEmitters);
  KV_FIELDS(startLifetime, startSpeed, startSize, startSize3D, startSizeX, startSizeY, startSizeZ);
  KV_FIELDS(startRotation, spin, startColor, inheritVelocity, acceleration, drag);
}

void ParticleSystem::OnLoaded(Loader& loader) {
  if (duration <= 0) loader.Fail("the duration must be above 0");
  if (maxParticles < 1) loader.Fail("maxParticles must be at least 1");
  // EmitBursts stops at the first burst that isn't due yet, so an early one listed after it would
  // be held back.
  if (!std::ranges::is_sorted(bursts, {}, &ParticleBurst::time)) loader.Fail("the bursts must be in rising time");
}

void ParticleSystem::OnCreate() {
  ParticleRenderer::OnCreate();
  const Vec3 place = Owner()->Position();
  // Copies with the same path still differ by their place, while the same path, place and frame
  // repeat the same sequence.
  random_ =
      Generator(StableHash(fmt::format("{} {} {} {}", Owner()->Path(), place.x, place.y, place.z), Time::Frame()));
}

void ParticleSystem::OnEnable() {
  ParticleRenderer::OnEnable();
  // A looping system keeps playing_ while it is disabled, so it starts over here even without
  // playOnAwake.
  if (playOnAwake || playing_) StartCycle();
}

void ParticleSystem::OnDisable() {
  ParticleRenderer::OnDisable();
  Clear();
  // Without this, the way moved while disabled could be taken for travel in the first frame back.
  tracking_ = false;
  playing_ = playing_ && looping;
}

void ParticleSystem::Play(bool withChildren) {
  if (!playing_) StartCycle();
  // The walk reaches all depths by itself, so each system found is told not to walk again.
  if (withChildren) ForSystemsBelow(*Owner(), [](ParticleSystem& system) { system.Play(false); });
}

void ParticleSystem::Stop(StopBehaviour behaviour, bool withChildren) {
  playing_ = false;
  if (behaviour == StopBehaviour::StopEmittingAndClear) Clear();
  if (withChildren) ForSystemsBelow(*Owner(), [behaviour](ParticleSystem& system) { system.Stop(behaviour, false); });
}

void ParticleSystem::Emit(int count) {
  if (!IsActiveAndEnabled()) return;
  const Emitter emitter = FindEmitter();
  for (int index = 0; index < count; ++index) Spawn(emitter);
  for (ParticleSystem* system : subEmitters) {
    // StartCycle, unlike Play, also restarts a system in the middle of its cycle, and it leaves
    // that system's children alone.
    if (system) system->StartCycle();
  }
}

void ParticleSystem::MoveWithWorld(Vec3 offset) {
  if (space != ParticleSpace::World) return;
  for (Particle& particle : particles_) particle.position += offset;
  // The old position shifts too, or the move would count as the emitter's travel and speed.
  lastPosition_ += offset;
}

void ParticleSystem::OnLateUpdate() {
  if (!playing_ && particles_.empty()) {
    tracking_ = false;
    return;
  }
  const float seconds = Time::Delta() * simulationSpeed;
  const Emitter emitter = FindEmitter();
  // The limit grows with the unscaled frame time, so simulationSpeed doesn't affect it: at 0.02 s
  // it is 50 + 30 = 80 m. Beyond it the path restarts here, with no travel and no velocity for
  // this frame.
  if (!tracking_ || Distance(emitter.position, lastPosition_) > kLongestJump + kFastestEmitter * Time::Delta()) {
    lastPosition_ = emitter.position;
    ribbonBroken_ = true;
  }
  // A paused frame has no time to divide by and keeps the last velocity.
  if (seconds > 0) emitterVelocity_ = (emitter.position - lastPosition_) / seconds;

  // The old particles move before any are born, since Spawn already moves a new one through its
  // share of the frame.
  for (Particle& particle : particles_) Move(particle, seconds, emitter.scale);
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  travelled_ += Distance(emitter.position, lastPosition_);
  if (playing_ && emissionEnabled) {
    EmitSteadily(emitter, seconds);
  } else {
    // When emission resumes, the ribbon starts a new strip instead of bridging the pause.
    ribbonBroken_ = true;
  }
  if (playing_) AdvanceCycle(emitter, seconds);
  // Comes last, because the travel, the velocity and the births all need the position from the
  // frame before.
  lastPosition_ = emitter.position;
  tracking_ = true;
}

ParticleRenderer::Cloud ParticleSystem::CurrentCloud() const {
  Cloud cloud{particles_, Frame(), std::nullopt};
  if (mode == ParticleMode::Ribbon && playing_ && !ribbonBroken_ && !particles_.empty()) {
    // The head is a copy of the newest particle put at the emitter with age 0. It is only drawn,
    // never stored, and closes the gap between the last birth and the emitter.
    Particle& head = cloud.head.emplace(particles_.back());
    head.position = lastPosition_;
    head.travelled = travelled_;
    head.age = 0;
    head.startsRibbon = false;
  }
  return cloud;
}

Object* ParticleSystem::Frame() const {
  if (space == ParticleSpace::Local) return Owner();
  // A root emitter without a parent is its own root, so its particles live in the scene and don't
  // follow it.
  return space == ParticleSpace::Root && Owner()->Parent() ? Owner()->Root() : nullptr;
}

ParticleSystem::Emitter ParticleSystem::FindEmitter() const {
  // Local particles get the object's pose and scale when they are drawn; applying them here too
  // would count them twice.
  if (space == ParticleSpace::Local) return {};
  const Emitter inScene{Owner()->Position(), Owner()->Rotation(), UniformScale(*Owner())};
  const Object* frame = Frame();
  if (!frame) return inScene;
  // Scales divide out: an emitter of 6 under a root of 2 has 3 in the root's frame.
  return {frame->InverseTransformPoint(inScene.position), Inverse(frame->Rotation()) * inScene.rotation,
          inScene.scale / UniformScale(*frame)};
}

void ParticleSystem::StartCycle() {
  playing_ = true;
  cycleTime_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Move(Particle& particle, float seconds, float scale) const {
  particle.age += seconds;
  // Dividing lets strong drag slow a particle without reversing it: 10 m/s with a drag of 2 over
  // 0.5 s becomes 5.
  particle.velocity = (particle.velocity + acceleration * (scale * seconds)) / (1 + drag * seconds);
  particle.position += particle.velocity * seconds;
  particle.rotation += particle.spin * seconds;
}

// Births are spread along the path that the emitter took in this frame, or a fast one would leave clumps.
void ParticleSystem::EmitSteadily(const Emitter& emitter, float seconds) {
  if (mode == ParticleMode::Ribbon && ribbonBroken_) Spawn(emitter);
  // Distance is measured in the emitter's own size, so 4 m at a scale of 2 count as 2.
  const float metres = emitter.scale > 0 ? Distance(emitter.position, lastPosition_) / emitter.scale : 0;
  const float wanted = rateOverTime.Draw(random_) * seconds + rateOverDistance * metres;
  const float due = std::min({wanted, seconds > 0 ? maxRate * seconds : 0, static_cast<float>(maxParticles)});
  if (!(due > 0)) return;
  Emitter passing = emitter;
  // With 0.4 owed and 1.8 due, births fall at 0.6 and 1.6, a third and eight ninths of the way
  // along. The 0.2 left over is carried to the next frame.
  for (float birth = 1 - owed_; birth <= due; ++birth) {
    const float fraction = birth / due;
    passing.position = Lerp(lastPosition_, emitter.position, fraction);
    Spawn(passing, (1 - fraction) * seconds);
  }
  owed_ += due - std::floor(owed_ + due);
}

void ParticleSystem::EmitBursts(const Emitter& emitter) {
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_; ++nextBurst_) {
    // Bursts that come due while emission is off are passed over and not made up later.
    for (int index = 0; emissionEnabled && index < bursts[nextBurst_].count; ++index) Spawn(emitter);
  }
}

void ParticleSystem::AdvanceCycle(const Emitter& emitter, float seconds) {
  cycleTime_ += seconds;
  // Must run before the time wraps, or bursts near the end of the cycle would be lost.
  EmitBursts(emitter);
  if (cycleTime_ < duration) return;
  playing_ = looping;
  // The overshoot is kept, so loops don't drift: 1.05 s in a cycle of 1 s becomes 0.05.
  cycleTime_ = Repeat(cycleTime_, duration);
  nextBurst_ = 0;
}

void ParticleSystem::Spawn(const Emitter& emitter, float lateness) {
  const auto capacity = static_cast<size_t>(std::max(maxParticles, 1));
  if (particles_.size() >= capacity) {
    if (mode != ParticleMode::Ribbon) return;
    // The front is the oldest, since births are appended and expiry keeps the order.
    particles_.erase(particles_.begin());
  }
  particles_.reserve(capacity);

  const Ray way = shape.Draw(random_);
  Particle particle;
  particle.position = emitter.position + emitter.rotation * (way.origin * emitter.scale);
  particle.velocity = emitter.rotation * (way.direction * (startSpeed.Draw(random_) * emitter.scale));
  // The emitter's velocity is in the particles' space already, so it is neither rotated nor
  // scaled.
  particle.velocity += emitterVelocity_ * inheritVelocity;
  particle.size = startSize3D ? Vec3{startSizeX.Draw(random_), startSizeY.Draw(random_), startSizeZ.Draw(random_)}
                              : Vec3(startSize.Draw(random_));
  particle.size *= emitter.scale;
  particle.color = startColor.Evaluate(random_.Value());
  particle.lifetime = std::max(startLifetime.Draw(random_), kShortestLife);
  particle.rotation = startRotation.Draw(random_);
  particle.spin = spin.Draw(random_);
  // Steps back by the way the emitter still had to go in this frame after the birth.
  particle.travelled = travelled_ - Length(emitterVelocity_) * lateness;
  particle.tile = static_cast<uint8_t>(random_.Integer(0, tiles * tiles));
  particle.startsRibbon = std::exchange(ribbonBroken_, false);
  Move(particle, lateness, emitter.scale);
  particles_.push_back(particle);
}

}  // namespace kv
