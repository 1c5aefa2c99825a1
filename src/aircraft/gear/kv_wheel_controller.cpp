/*
 * Turns the frame's travel and the state of the wheel collider into brake torque, steering, wheel
 * spin, suspension, sprays and rolling sounds. UpdateCustom() sets brakes and steering, handles
 * the ground contact, and then either rolls the wheel or lets its spin run down.
 * `timeSinceGrounded` links these steps: it decides whether a touchdown smokes and whether a short
 * bounce still counts as rolling. StartCustom() has to come first, and Setup() before that when
 * the wheel is made in code.
 */
#include "aircraft/gear/kv_wheel_controller.h"

#include "aircraft/flight_laws.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"

namespace kv {
namespace {

constexpr float kLongestBounce = 0.5f;    // s in the air that still count as on the ground
constexpr float kShortestFlight = 3;      // s in the air before a touchdown smokes
constexpr float kSlowestEffectSpeed = 1;  // m/s
constexpr float kCentringRate = 4;        // 1/s
constexpr float kBrakedSpinDecay = 5;     // 1/s
constexpr float kStillAngle = 0.01f;      // degrees
constexpr auto kRollingSurface = KVGeneralSound::GroundSoundFlags::Concrete;

}  // namespace

void KVWheelController::StartCustom() {
  // The first pivot's rest rotation serves all the pivots, so they need to share it.
  if (!steerTransform.empty()) steerStartRotation = steerTransform.front()->LocalRotation();
  myWheelCollider->motorTorque = kWakingTorque;
  myWheelCollider->targetPosition = finalTargetPosition;
  animationSuspension = GearParameterName(*Owner(), "suspension");
  for (KVGeneralSound& sound : wheelTouchdownSound) sound.StartCustom();
  for (KVGeneralSound& sound : wheelGroundRollSound) sound.StartCustom();
}

void KVWheelController::UpdateCustom(float travelDistance, float deltaTime, float volume) {
  WheelCollider& collider = *myWheelCollider;
  collider.brakeTorque =
      maxBrakeTorque * (aircraft->isHelicopter ? 1 : aircraft->Channel(KVControllerSurface::WHEEL_BRAKE));
  if (!steerTransform.empty()) Steer(deltaTime);
  worldPosition = collider.WheelPosition();
  worldRotation = collider.WheelRotation();

  if (collider.IsGrounded()) {
    wheelHit = collider.GroundHit();
    // Has to run before the reset below, as it needs the time spent in the air to tell a touchdown
    // from rolling.
    CollisionHandle();
    timeSinceGrounded = 0;
  } else {
    timeSinceGrounded += deltaTime;
  }
  isGrounded = timeSinceGrounded < kLongestBounce;
  if (isGrounded) {
    Roll(travelDistance, deltaTime, volume);
  } else {
    SpinDown(deltaTime);
  }
  // Turned round for the animator: a wheel 0.1 m from its object on a 0.4 m suspension has a
  // compression of 0.25, sent as 0.75. Once SpinDown() takes over, the last value stays.
  if (myAnimation) myAnimation->SetFloat(animationSuspension, 1 - suspensionCompression);
}

void KVWheelController::Steer(float deltaTime) {
  if (myWheelCollider->IsGrounded()) {
    steerAngle = aircraft->Channel(KVControllerSurface::RUDDER) * maxSteerAngle;
    myWheelCollider->steerAngle = steerAngle * wheelColliderRotationSign;
  } else if (std::abs(steerAngle) > kStillAngle) {
    // At 60 frames a second this takes off 4 / 60 of the angle, so 30 degrees become 28. The
    // collider itself keeps its last angle until it touches the ground again.
    steerAngle = Lerp(steerAngle, 0, kCentringRate * deltaTime);
  } else {
    return;
  }
  for (const auto& pivot : steerTransform)
    pivot->SetLocalRotation(steerStartRotation * AngleAxis(steerAngle, kForward));
}

void KVWheelController::Roll(float travelDistance, float deltaTime, float volume) {
  suspensionCompression =
      InverseLerp(0, myWheelCollider->suspensionDistance, Distance(Owner()->Position(), worldPosition));
  // Travelling 1 m on a circumference of 2 m turns the wheel by 180 degrees in this frame; travel
  // backwards makes it negative.
  wheelRotateSpeed = travelDistance / averageMeshesCircunference * 360;
  SpinWheels();
  PlayWheelRollSounds(true, kRollingSurface);
  UpdateWheelSounds(deltaTime, volume);
}

void KVWheelController::SpinDown(float deltaTime) {
  if (wheelRotateSpeed > kStillAngle) {
    // At 60 frames a second a spin of 36 degrees falls to 33 with the brake on, by 5 / 60, and to
    // 35.4 without it, by 1 / 60.
    wheelRotateSpeed = Lerp(wheelRotateSpeed, 0, (myWheelCollider->brakeTorque > 0 ? kBrakedSpinDecay : 1) * deltaTime);
    SpinWheels();
  }
  PlayWheelRollSounds(false, kRollingSurface);
}

void KVWheelController::SpinWheels() const {
  for (const auto& wheel : visualWheels) wheel->Rotate({0, 0, wheelRotateSpeed});
}

void KVWheelController::CollisionHandle() {
  if (aircraft->instrumentsManager->GetAirspeedMS() <= kSlowestEffectSpeed || !wheelHit.collider) return;
  const Object& ground = *wheelHit.collider->Owner();
  if (!aircraft->instrumentsManager->terrainMask.Has(ground.Layer())) return;
  switch (GroundKindOf(ground.Tag())) {
    case GroundKind::Paved:
      // Leaves just the switch: a hop of up to 3 s makes no smoke, but the water test below still
      // runs.
      if (timeSinceGrounded <= kShortestFlight || aircraft->isHelicopter) break;
      PlayAtWheels(touchdownParticles);
      for (KVGeneralSound& sound : wheelTouchdownSound)
        sound.PlaySounds(aircraft->soundsManager->aircraftSoundVolume, 0);
      break;
    case GroundKind::Dirt: PlayAtWheels(dirtParticles); break;
    case GroundKind::Water: PlayAtWheels(waterParticles); break;
    case GroundKind::Snow: PlayAtWheels(snowSpray); break;
    case GroundKind::Other: break;
  }
  aircraft->TestWaterCollision(ground.Get<MeshRenderer>(), {});
}

void KVWheelController::PlayAtWheels(KVParticlesConfig& effect) const {
  for (const auto& group : visualWheelGroup) effect.Play(group->Position(), false);
}

void KVWheelController::PlayWheelRollSounds(bool play, KVGeneralSound::GroundSoundFlags surface) {
  const int bits = static_cast<int>(surface);
  for (KVGeneralSound& sound : wheelGroundRollSound) {
    // A sound needs all the bits of the surface: flags of 6 match a surface of 4, flags of 2
    // don't. It starts with a volume of 0, and Roll() passes the real one on right after.
    if (play && (static_cast<int>(sound.groundSoundFlags) & bits) == bits) sound.PlaySounds(0, 0);
    if (!play && sound.audioSource->IsPlaying()) sound.audioSource->Stop();
  }
}

void KVWheelController::UpdateWheelSounds(float deltaTime, float volume) {
  for (KVGeneralSound& sound : wheelGroundRollSound) sound.UpdateCustom(deltaTime, volume);
}

// Has to run before StartCustom(), which uses the collider made here and hands it
// `finalTargetPosition`. It sets no meshes or pivots, so such a wheel neither steers nor turns a
// mesh until they are filled in.
void KVWheelController::Setup(RigidBody* rigidBody, float wheelRadius, bool isBrake, float targetPosition,
                              float damplerRatio) {
  const float gravity = Length(Physics::kGravity);
  myWheelCollider = Owner()->Add<WheelCollider>();
  myWheelCollider->radius = wheelRadius;
  myWheelCollider->suspensionDistance = 0;
  myWheelCollider->damper = myWheelCollider->spring / gravity / damplerRatio;
  myWheelCollider->spring = rigidBody->mass * gravity * gravity / 3;
  Owner()->Add<SphereCollider>()->radius = wheelRadius;
  maxBrakeTorque = isBrake ? rigidBody->mass / Time::kFixedStep : 0;
  myRigidBody = rigidBody;
  averageWheelsRadius = wheelRadius;
  finalTargetPosition = targetPosition;
}

Vec3 KVWheelController::averageMeshesPositions() const {
  Vec3 mean;
  // Dividing inside the loop means that an empty list gives the zero vector instead of a division
  // by 0.
  for (const auto& wheel : visualWheels) mean += wheel->Position() / static_cast<float>(visualWheels.size());
  return mean;
}

float KVWheelController::wheelBaseDistance() const {
  // A target position of 0.25 on a suspension of 0.4 m gives 0.3 m.
  return myWheelCollider->suspensionDistance * (1 - myWheelCollider->targetPosition);
}

void KVWheelController::Describe(Fields& fields) {
  KV_REQUIRED(aircraft, myWheelCollider);
  KV_FIELDS(maxSteerAngle, wheelColliderRotationSign, maxBrakeTorque, visualWheels, steerTransform, averageWheelsRadius,
            averageMeshesCircunference, myRigidBody, myAnimation, finalTargetPosition, waterParticles, dirtParticles,
            touchdownParticles, snowSpray, wheelTouchdownSound, wheelGroundRollSound, visualWheelGroup);
}

}  // namespace kv
