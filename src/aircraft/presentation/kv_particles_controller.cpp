/*
 * Passes a world position down a tree of controllers until it reaches nodes that own particle
 * systems, and fires those there. The node's type decides which children get the position and
 * whether it is shifted on the way. `Stop` goes down the same tree but reaches every child,
 * whichever ones the last play had picked.
 */
#include "aircraft/presentation/kv_particles_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace kv {

void KVParticlesController::Describe(Fields& fields) {
  KV_FIELDS(myType, childControllers, childParticles, minOffset, maxOffset, frequency, randomCount, fxaudio);
}

void KVParticlesController::OnLoaded(Loader& loader) {
  if (myType == ControllerTypes::RandomSequence && childControllers.empty()) {
    loader.Fail("a random sequence needs at least one child controller");
  }
}

void KVParticlesController::Play(Vec3 worldPosition) {
  Owner()->SetActive(true);
  if (fxaudio) fxaudio->Play();
  switch (myType) {
    case ControllerTypes::StandardSequence:
      for (const auto& child : childControllers) child->Play(worldPosition);
      break;
    case ControllerTypes::RandomSequence: PlayRandomChildren(worldPosition); break;
    case ControllerTypes::LinearSequence: PlayAlongLine(worldPosition); break;
    case ControllerTypes::DistanceSequence: break;
    case ControllerTypes::NoSequence: FireParticles(worldPosition); break;
  }
}

void KVParticlesController::Stop(StopBehaviour behaviour) {
  if (fxaudio) fxaudio->Stop();
  if (myType == ControllerTypes::NoSequence) {
    for (const auto& system : childParticles) system->Stop(behaviour);
  } else {
    for (const auto& child : childControllers) child->Stop(behaviour);
  }
}

int KVParticlesController::DrawCount(Vec2 range) {
  // The casts drop fractions before the draw: a range of 2 to 5.9 gives 2, 3 or 4.
  return random_.Integer(static_cast<int>(range.x), static_cast<int>(range.y));
}

void KVParticlesController::PlayRandomChildren(Vec3 position) {
  // Shuffles a copy, so the order of `childControllers` stays as it was loaded.
  shuffled_ = childControllers;
  const int children = static_cast<int>(shuffled_.size());
  // With 3 children, a draw of 0 still plays 1 and a draw of 7 plays 3.
  const int count = std::min(std::max(DrawCount(randomCount), 1), children);
  for (int index = 0; index < count; ++index) {
    // Picks only from the children not yet drawn, the one at `index` included, so none plays
    // twice.
    std::swap(shuffled_[index], shuffled_[random_.Integer(index, children)]);
    shuffled_[index]->Play(position);
  }
}

void KVParticlesController::PlayAlongLine(Vec3 position) {
  const int steps = DrawCount(frequency);
  for (int step = 1; step <= steps; ++step) {
    for (const auto& child : childControllers) {
      const Vec3 share{random_.Value(), random_.Value(), random_.Value()};
      // Every child draws its own offset at every step, and the step number multiplies it. With 10
      // to 20 m on an axis and a share of 0.5, step 3 lands 45 m out.
      child->Play(position + (minOffset + (maxOffset - minOffset) * share) * static_cast<float>(step));
    }
  }
}

void KVParticlesController::FireParticles(Vec3 position) {
  for (const auto& system : childParticles) {
    system->Owner()->SetPosition(position);
    if (system->looping) {
      system->Play();
    } else {
      // Only a looping system is left running until `Stop`; any other gives one particle for each
      // call.
      system->Emit(1);
    }
  }
}

}  // namespace kv
