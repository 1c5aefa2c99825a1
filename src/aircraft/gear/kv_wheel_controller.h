#pragma once

#include "aircraft/presentation/kv_particles_config.h"
#include "aircraft/presentation/sound/kv_general_sound.h"
#include "engine/physics/physics.h"

namespace kv {

class Animator;
class RigidBody;
class WheelCollider;

/// Brakes and steers one wheel collider of the player's aircraft, and shows and sounds its rolling.
class KVWheelController : public Component {
 public:
  static constexpr float kWakingTorque = 1e-5f;  ///< N m

  float maxSteerAngle = 0;  ///< degrees
  float steerAngle = 0;
  float wheelColliderRotationSign = 1;
  float maxBrakeTorque = 0;                 ///< N m
  std::vector<Ref<Object>> visualWheels;    ///< They spin about their own z axis.
  std::vector<Ref<Object>> steerTransform;  ///< They turn about their own z axis; without one the wheel doesn't steer.
  float averageWheelsRadius = 0;            ///< m
  Vec3 worldPosition;
  Quat worldRotation;
  float averageMeshesCircunference = 1;  ///< m
  Ref<RigidBody> myRigidBody;
  float wheelRotateSpeed = 0;  ///< Degrees a frame.
  Ref<Animator> myAnimation;
  std::string animationSuspension;
  Ref<WheelCollider> myWheelCollider;
  float suspensionCompression = 0;  ///< 0 with the wheel at its object, 1 hanging free.
  float finalTargetPosition = 0;
  Quat steerStartRotation;
  Ref<KVAircraft> aircraft;
  KVParticlesConfig waterParticles;
  KVParticlesConfig dirtParticles;
  KVParticlesConfig touchdownParticles;
  KVParticlesConfig snowSpray;
  std::vector<KVGeneralSound> wheelTouchdownSound;
  std::vector<KVGeneralSound> wheelGroundRollSound;
  bool isGrounded = false;  ///< Now or within the last half second.
  RaycastHit wheelHit;
  float timeSinceGrounded = 0;                ///< s
  std::vector<Ref<Object>> visualWheelGroup;  ///< Where the effects play.

  void StartCustom();
  void UpdateCustom(float travelDistance, float deltaTime, float volume);
  /// Plays the effects of the ground in `wheelHit`.
  void CollisionHandle();
  void PlayWheelRollSounds(bool play, KVGeneralSound::GroundSoundFlags surface);
  void UpdateWheelSounds(float deltaTime, float volume);
  /// Gives a bare object its colliders and rough figures, for a wheel that is made in code.
  void Setup(RigidBody* rigidBody, float wheelRadius, bool isBrake, float targetPosition, float damplerRatio);
  Vec3 averageMeshesPositions() const;
  float wheelBaseDistance() const;

  void Describe(Fields& fields) override;

 private:
  void Steer(float deltaTime);
  void Roll(float travelDistance, float deltaTime, float volume);
  void SpinDown(float deltaTime);
  void SpinWheels() const;
  void PlayAtWheels(KVParticlesConfig& effect) const;
};

}  // namespace kv
