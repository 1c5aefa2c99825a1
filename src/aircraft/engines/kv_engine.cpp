/*
 * Runs one engine: reads the levers, steps through starting and shutting down, moves the RPM and
 * pushes on the aircraft's body. UpdateCustom handles animation and sound per frame and hands
 * switch presses to FixedUpdateCustom, which does the rest in fixed steps. There the state sets
 * the wanted RPM, ComputeThrust turns forceMultiplier into a force and ApplyThrust applies it. The
 * resulting Thrust is also what KVPropWash blows over a wing.
 */
#include "aircraft/engines/kv_engine.h"

#include "aircraft/engines/blade_blur.h"
#include "aircraft/engines/jet_engine_manager.h"
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/flight_laws.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_engine_sound_manager.h"
#include "engine/effects/animator.h"

namespace kv {
namespace {

using enum KVControllerSurface;
using enum KVEngine::EngineStateEnum;
using Kind = KVEngine::EngineTypeEnum;

constexpr float kIdleThrottle = 0.1f;  // Below it the reverser may open.
constexpr float kReverserDeadZone = 0.025f;
constexpr float kPushBackShare = 0.5f;  // Of the full thrust.
constexpr float kContrailFeet = 29000;
constexpr float kBackwardsAngle = 120;  // degrees
constexpr float kBackwardsKnots = 5;
constexpr float kFlameBrightness = 5;

}  // namespace

void KVEngine::StartCustom() {
  const float specific = engineType == Kind::Jet ? thrustSpecificFuelConsumption : bestPowerSpecificFuelConsumption;
  fuelConsumptionMultiplier = specific * kFuelPerNewtonSecond * fuelFlowScalar;
  if (soundManager) {
    soundManager->StartCustom();
    if (!aircraft->isPlayer || aircraft->Fuel() >= 0) soundManager->PlayEngineSounds();
  }
  if (afterBurnerAvailable) afterburner.Play(EffectPosition(), true);
  if (Object* flame = afterburner.instantiatedParticleTransform) {
    flame->SetPosition(EffectPosition());
    afterburnerScript = flame->Get<JetEngineManager>();
    if (afterburnerScript) afterburnerScript->StartCustom();
  }
  hasPropellerBlur = HasMaterial(propellerBlurRenderer);
  hasPropellerFixed = HasMaterial(propellerFixedRenderer);
}

void KVEngine::FixedUpdateCustom(float /*totalFixedTime*/) {
  // Clearing the press as it is read makes it act once, even when several fixed steps fall in one
  // frame.
  if (std::exchange(switchPressed_, false)) SwitchEngine();
  const float throttle = ReadLevers();
  switch (engineState) {
    case OFF: DesiredRPM = forceMultiplier = 0; break;
    case STARTING: StepStarting(); break;
    case SHUTTING_DOWN: StepShuttingDown(); break;
    case RUNNING: StepRunning(throttle); break;
    case UNKNOWN: break;
  }
  // Each step closes a share of the gap equal to its own length: 2% for a step of 0.02 s. The RPM
  // so trails its target by about a second.
  CurrentRPM = Lerp(CurrentRPM, DesiredRPM, Time::kFixedStep);
  ComputeThrust();
  ApplyThrust();
  if (engineState == RUNNING && aircraft->Fuel() <= 0) SetEngineOff(false);
}

float KVEngine::ReadLevers() {
  KVInputManager& input = *aircraft->inputManager;
  // Damage weakens both levers: at an authority of 0.5, a throttle of 0.8 counts as 0.4.
  const float authority = Clamp01(damageMultiplier);
  const float throttle = Clamp01(input.GetInput(THROTTLE) * authority);
  if (throttle >= kIdleThrottle) {
    reverse_position = 0;
    // Throttle and reverser exclude each other, so the lever that loses is also set back to 0 in
    // the input manager.
    input.SetInput(REVERSER, 0, true);
    return throttle;
  }
  reverse_position = Clamp01(input.GetInput(REVERSER) * authority);
  if (reverse_position <= kReverserDeadZone) return throttle;
  input.SetInput(THROTTLE, 0, true);
  return 0;
}

void KVEngine::StepStarting() {
  soundEffectTimeElapsed += Time::kFixedStep;
  const bool phaseOver = soundEffectTimeElapsed > soundEffectTime;
  if (aircraft->Fuel() <= 0) {
    // Without fuel the target collapses tenfold each step, but the engine turns OFF only when the
    // sound's time is up.
    DesiredRPM *= 0.1f;
    if (!phaseOver) return;
    SetEngineOff(true);
    DesiredRPM = forceMultiplier = 0;
  } else if (startupStage == 2) {
    // A phase without a sound lasts 0 s; the check avoids dividing by that and goes straight to
    // idle.
    DesiredRPM = (soundEffectTime > 0 ? soundEffectTimeElapsed / soundEffectTime : 1) * IdleRPM;
    if (phaseOver) SetEngineOn(true);
  } else if (phaseOver) {
    startupStage = 2;
    StartPhase(soundManager ? soundManager->PlayCombustionStartSounds() : 0);
  }
}

void KVEngine::StepShuttingDown() {
  soundEffectTimeElapsed += Time::kFixedStep;
  if (soundEffectTimeElapsed > soundEffectTime) {
    SetEngineOff(true);
  } else {
    // A length of 0 has already taken the branch above, so the divisor is positive here. After 4 s
    // of a 10 s sound the target is 0.6 of IdleRPM.
    DesiredRPM = (1 - soundEffectTimeElapsed / soundEffectTime) * IdleRPM;
  }
}

void KVEngine::StepRunning(float throttle) {
  const float range = MaxRPM - IdleRPM;
  // With IdleRPM 1000, MaxRPM 3000 and a throttle of 0.5 the target is 2000, and forceMultiplier
  // reaches 0.5 as CurrentRPM gets there. MaxRPM has to exceed IdleRPM, because the next line
  // divides by the range.
  DesiredRPM = IdleRPM + range * (throttle + reverse_position * minThrottleLimit);
  // At zero throttle the target equals IdleRPM, so the force is cut at once although CurrentRPM is
  // still falling.
  forceMultiplier = std::abs(DesiredRPM) > IdleRPM ? (CurrentRPM - IdleRPM) / range : 0;
  if (!aircraft->fuelManager) return;
  // thrustSize is still the previous step's here. Its absolute value makes reverse thrust burn
  // fuel as well.
  aircraft->fuelManager->currentCapacity -= std::abs(thrustSize) * fuelConsumptionMultiplier * Time::kFixedStep;
}

void KVEngine::ComputeThrust() {
  const KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  velocityKTS = instruments.GetAirspeedKnots();
  thrustPercent = PercentageForceAppliedVSAirspeedKTS.Evaluate(velocityKTS);
  const float pushBack = aircraft->Channel(PUSH_BACK);
  // Coming after the state's step, this overrides its forceMultiplier, so push-back works with the
  // engine OFF too.
  if (pushBack < 0 && instruments.isOnGround) forceMultiplier = pushBack * kPushBackShare;

  if (engineType == Kind::None || engineType == Kind::Rocket) return;
  // PowerAtMaxRPM is in pounds of thrust for a jet and in horsepower for the other types.
  const float unit = engineType == Kind::Jet ? kNewtonsPerPound : kWattsPerHorsepower * Time::kFixedStep;
  thrustSize = forceMultiplier * thrustPercent * PowerAtMaxRPM * unit;
  if (engineType != Kind::Jet) return;
  if (instruments.GetAltitudeFeet(true) > kContrailFeet) {
    contrailParticles.Play(EffectPosition(), false);
  } else {
    contrailParticles.Stop(StopBehaviour::StopEmitting);
  }
}

void KVEngine::ApplyThrust() {
  const Object& root = *aircraft->aircraftTransform;
  RigidBody& body = *aircraft->aircraftRigidBody;
  const float height = root.Position().y;
  if (height >= kCeiling) return;
  // Stops push-back or reverse thrust from driving the aircraft ever faster backward: past 5
  // knots, with the motion more than 120 degrees off the nose, it is cut.
  if (thrustSize < 0 && velocityKTS > kBackwardsKnots && Angle(root.Forward(), body.Velocity()) > kBackwardsAngle)
    thrustSize = 0;
  Thrust = myTransform->Forward() * thrustSize;
  // A helicopter's engine still works out Thrust but doesn't push the body here.
  if (!aircraft->isHelicopter) body.AddForceAtPosition(Thrust * HeightFade(height), myTransform->Position());
}

void KVEngine::UpdateCustom(float volume) {
  // Kept until the next fixed step, since a frame may pass without one.
  if (aircraft->IsPressed(SWITCH_ENGINES)) switchPressed_ = true;
  if (myAnimation) Animate();
  if (soundManager) soundManager->UpdateCustom(volume);
}

void KVEngine::Animate() {
  myAnimation->SetFloat(animationReverse, reverse_position);
  const float ratio = CurrentRPM / MaxRPM;
  if (afterburnerScript) {
    afterburnerScript->UpdateCustom(ratio);
  } else if (engineTransform && !afterBurnerAvailable) {
    // On a helicopter, engines with an odd index turn the opposite way.
    Spin(*engineTransform, aircraft->isHelicopter && engineIndex % 2 != 0 ? CurrentRPM : -CurrentRPM);
  }
  ShowBlur(hasPropellerBlur ? propellerBlurRenderer.Get() : nullptr,
           hasPropellerFixed ? propellerFixedRenderer.Get() : nullptr, ratio);
  if (hasPropellerBlur && afterBurnerAvailable)
    propellerBlurRenderer->OwnMaterial()->SetFloat("_Mult", ratio * kFlameBrightness);
}

void KVEngine::SwitchEngine() {
  if (aircraft->destroyed) return;
  // A press while STARTING or SHUTTING_DOWN matches neither branch and is dropped.
  if (engineState == RUNNING) {
    SetEngineOff(false);
  } else if (engineState == OFF) {
    SetEngineOn(false);
  }
}

void KVEngine::SetEngineOn(bool forced) {
  const EngineStateEnum target = forced ? RUNNING : STARTING;
  // The state changes here, and a call that finds it already there ends before sounds or notices
  // repeat. StepStarting passes forced to finish the sequence; a switch press begins it.
  if (std::exchange(engineState, target) == target) return;
  if (!forced) {
    startupStage = 1;
    if (engineType == Kind::Turboprop || engineType == Kind::Piston) startupParticles.Play(EffectPosition(), false);
    StartPhase(soundManager ? soundManager->PlayStartSounds() : 0);
  } else if (soundManager) {
    soundManager->PlayEngineSounds();
  }
  aircraft->instrumentsManager->EngineStateChanged(engineState, engineIndex);
}

void KVEngine::SetEngineOff(bool forced) {
  const EngineStateEnum target = forced ? OFF : SHUTTING_DOWN;
  if (std::exchange(engineState, target) == target) return;
  if (!forced) {
    // The sound's length sets how long the RPM takes to run down.
    StartPhase(soundManager ? soundManager->PlayShutdownSounds() : 0);
  } else if (soundManager) {
    soundManager->StopEngineSounds();
  }
  aircraft->instrumentsManager->EngineStateChanged(engineState, engineIndex);
}

void KVEngine::StartPhase(float seconds) {
  soundEffectTime = seconds;
  soundEffectTimeElapsed = 0;
}

void KVEngine::AddDamageMultiplier(float damage) {
  // Added, not multiplied: from 1, a damage of -0.3 leaves 0.7, which ReadLevers applies to both
  // levers.
  if (aircraft->isPlayer) damageMultiplier += damage;
}

void KVEngine::Describe(Fields& fields) {
  KV_REQUIRED(aircraft, myTransform);
  KV_FIELDS(engineType, IdleRPM, MaxRPM, PowerAtMaxRPM, reverserAvailable, PercentageForceAppliedVSAirspeedKTS,
            CurrentRPM, minThrottleLimit, engineTransform, propellerFixedRenderer, propellerBlurRenderer, engineState,
            myAnimation, animationReverse, contrailParticles, startupParticles, engineFire, engineDamage, engineOilLeak,
            pistonFailure, afterburner, afterBurnerAvailable, fuelFlowScalar, thrustSpecificFuelConsumption,
            bestPowerSpecificFuelConsumption, soundManager, engineIndex);
}

}  // namespace kv
