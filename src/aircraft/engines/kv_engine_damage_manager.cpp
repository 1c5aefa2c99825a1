/*
 * Puts failures on engines and takes them off again, together with their effect, their loss of
 * throttle and their report to the instruments. A table ties each kind to the member that holds
 * its engine, so one pair of methods serves them all. Switch() picks an engine, or the one that
 * has the failure, and leaves the change to Set().
 */
#include "aircraft/engines/kv_engine_damage_manager.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/core/random.h"

namespace kv {
namespace {

struct Failure {
  int KVEngineDamageManager::*engine;
  KVParticlesConfig KVEngine::*effect;
  float authority;  ///< The share of the throttle that it takes.
};

/// In the order of `EngineDamageTypes`, from `Fire` on.
constexpr Failure kFailures[] = {{&KVEngineDamageManager::engineOnFire, &KVEngine::engineFire, 0.25f},
                                 {&KVEngineDamageManager::engineDamaged, &KVEngine::engineDamage, 0},
                                 {&KVEngineDamageManager::engineOilLeaking, &KVEngine::engineOilLeak, 0.5f},
                                 {&KVEngineDamageManager::enginePistonFailing, &KVEngine::pistonFailure, 0.75f}};

const Failure* FindFailure(KVEngineDamageManager::EngineDamageTypes type) {
  // `None` is 0, so the subtraction wraps to the largest size_t and fails the bound test; `Fire`
  // gives 0, the first row.
  const size_t index = static_cast<size_t>(type) - 1;
  return index < std::size(kFailures) ? &kFailures[index] : nullptr;
}

}  // namespace

void KVEngineDamageManager::Switch(EngineDamageTypes type) {
  const Failure* failure = FindFailure(type);
  if (!failure) return;
  const int current = this->*failure->engine;
  const bool enable = current == kNoEngine;
  Set(type, enable ? Random::Integer(0, static_cast<int>(aircraft->aircraftEngines.size())) : current, enable, false);
}

void KVEngineDamageManager::Set(EngineDamageTypes type, int index, bool enable, bool clearParticles) {
  const Failure* failure = FindFailure(type);
  if (!failure || aircraft->aircraftEngines.empty()) return;
  int& current = this->*failure->engine;
  // With four engines an index of 9 means engine 3, and -1 means engine 0.
  index = std::clamp(index, 0, static_cast<int>(aircraft->aircraftEngines.size()) - 1);
  if (enable && index == current) return;
  // Moving a failure first takes it off the old engine: with it on engine 0 and engine 2 asked
  // for, this gives engine 0 its authority back and clears `current`, so `hadIt` is false below.
  if (enable && current != kNoEngine) Set(type, current, false, false);

  // Only the engine that lost authority gets it back, or a later failure would have no effect.
  const bool hadIt = index == current;
  KVEngine& engine = *aircraft->aircraftEngines[index];
  KVParticlesConfig& effect = engine.*failure->effect;
  if (enable) {
    current = index;
    effect.Play(engine.myTransform->Position(), false);
    engine.AddDamageMultiplier(-failure->authority);
  } else {
    effect.Stop(clearParticles ? StopBehaviour::StopEmittingAndClear : StopBehaviour::StopEmitting);
    if (hadIt) engine.AddDamageMultiplier(failure->authority);
  }
  aircraft->instrumentsManager->EngineDamageChanged(type, index, enable);
  if (!enable && hadIt) current = kNoEngine;
}

}  // namespace kv
