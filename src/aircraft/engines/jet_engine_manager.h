#pragma once

#include "engine/scene/component.h"

namespace kv {

class ParticleSystem;

/// Lengthens an afterburner's flame with the throttle.
class JetEngineManager : public Component {
 public:
  Ref<ParticleSystem> burnerParticleSystem;
  float speedHasToBe = 0;
  float speed = 0;             ///< Of the flame's particles.
  float constantValue = 1.3f;  ///< Their size.

  void StartCustom() { speedHasToBe = 1; }
  void UpdateCustom(float throttle);

  void Describe(Fields& fields) override;
};

}  // namespace kv
