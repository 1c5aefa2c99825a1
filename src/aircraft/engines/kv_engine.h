#pragma once

#include "aircraft/presentation/kv_particles_config.h"
#include "engine/core/curve.h"

namespace kv {

class Animator;
class JetEngineManager;
class KVEngineSoundManager;
class Renderer;

/// Turns the throttle and the reverser into a lagging RPM, and that into thrust along its forward axis.
class KVEngine : public Component {
 public:
  enum class EngineTypeEnum { Piston, Jet, None, HeloTurbine, Rocket, Turboprop };
  enum class EngineStateEnum { UNKNOWN, OFF, STARTING, SHUTTING_DOWN, RUNNING };

  EngineTypeEnum engineType = EngineTypeEnum::Piston;  ///< `None` and `Rocket` give no thrust.
  float IdleRPM = 280;
  float MaxRPM = 2800;
  float PowerAtMaxRPM = 300;  ///< Pounds of thrust for a jet, else horsepower.
  bool reverserAvailable = false;
  Curve PercentageForceAppliedVSAirspeedKTS;
  Vec3 Thrust;           ///< N, before the fade with height
  float thrustSize = 0;  ///< N, negative in reverse
  float DesiredRPM = 0;
  float CurrentRPM = 0;  ///< Negative in strong reverse.
  float forceMultiplier = 0;
  float velocityKTS = 0;
  float thrustPercent = 0;
  float minThrottleLimit = 0;  ///< The throttle that full reverse stands for; negative.
  Ref<KVAircraft> aircraft;
  Ref<Object> engineTransform;  ///< What spins, and where the effects play.
  Ref<Renderer> propellerFixedRenderer;
  Ref<Renderer> propellerBlurRenderer;
  EngineStateEnum engineState = EngineStateEnum::RUNNING;
  Ref<Animator> myAnimation;  ///< Without it nothing of the engine is animated.
  std::string animationReverse = "engine_reverse";
  float reverse_position = 0;
  Ref<Object> myTransform;  ///< Where and along what the thrust acts.
  KVParticlesConfig contrailParticles;
  KVParticlesConfig startupParticles;
  KVParticlesConfig engineFire;
  KVParticlesConfig engineDamage;
  KVParticlesConfig engineOilLeak;
  KVParticlesConfig pistonFailure;
  KVParticlesConfig afterburner;
  bool afterBurnerAvailable = false;
  float fuelFlowScalar = 0;
  float thrustSpecificFuelConsumption = 0;     ///< For a jet.
  float bestPowerSpecificFuelConsumption = 0;  ///< For the others.
  float fuelConsumptionMultiplier = 0;         ///< For each newton and second.
  Ref<KVEngineSoundManager> soundManager;
  float soundEffectTime = 0;  ///< s that the present phase of a start or a shut-down lasts
  int startupStage = 0;       ///< 1 on the starter, 2 spooling up to idle.
  float soundEffectTimeElapsed = 0;
  Ref<JetEngineManager> afterburnerScript;
  float damageMultiplier = 1;  ///< The share of the throttle that failures leave.
  int engineIndex = 0;
  bool hasPropellerBlur = false;
  bool hasPropellerFixed = false;

  void StartCustom();
  void FixedUpdateCustom(float totalFixedTime);
  void UpdateCustom(float volume);
  /// Starts an engine that is off and shuts down one that runs.
  void SwitchEngine();
  /// `forced` skips the start or the shut-down.
  void SetEngineOn(bool forced);
  void SetEngineOff(bool forced);
  float GetRPM() const { return std::abs(CurrentRPM); }
  void AddDamageMultiplier(float damage);
  static Vec3 ProjectVectorOnPlane(const Vec3& planeNormal, const Vec3& vector) {
    return vector - planeNormal * Dot(planeNormal, vector);
  }

  void Describe(Fields& fields) override;

 private:
  /// The throttle, with `reverse_position` set so that only one of the two is in use.
  float ReadLevers();
  void StepStarting();
  void StepShuttingDown();
  void StepRunning(float throttle);
  void ComputeThrust();
  void ApplyThrust();
  void Animate();
  void StartPhase(float seconds);
  Vec3 EffectPosition() const { return (engineTransform ? engineTransform : myTransform)->Position(); }

  /// A press lasts one frame, in which there may be no physics step or several.
  bool switchPressed_ = false;
};

}  // namespace kv
