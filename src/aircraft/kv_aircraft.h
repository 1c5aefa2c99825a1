#pragma once

#include "aircraft/kv_aircraft_markers.h"
#include "aircraft/kv_input_manager.h"
#include "aircraft/kv_instruments_manager.h"
#include "aircraft/presentation/kv_aircraft_config.h"
#include "aircraft/presentation/kv_aircraft_shadow.h"
#include "aircraft/presentation/kv_particles_config.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"

namespace kv {

class KVAircraftCollider;
class KVAircraftReplayManager;
class KVAircraftSoundManager;
class KVAutoPilot;
class KVCockpit;
class KVControlSurface;
class KVDoors;
class KVFlap;
class KVFuelManager;
class KVGroundEffect;
class KVHelicopter;
class KVRotor;
class KVWheelController;
class KVWing;
class MeshRenderer;

/// The root of every aircraft. No part runs by itself: the aircraft's owner calls `StartCustom` once, `UpdateCustom`
/// each frame and, for the player's aircraft, `FixedUpdateCustom` each step, and the root calls the parts in order.
class KVAircraft : public Component, public CollisionListener {
 public:
  KVAircraft();
  ~KVAircraft() override;

  Ref<Object> mainCameraTransform;
  KVAircraftConfig aircraftConfig;
  Vec3 groundPosition;    ///< At rest the root stands y above a spawn point and z behind it, m.
  Vec3 groundAngle;       ///< Pitch (x) and roll (z) at rest, degrees.
  Vec2 weight_ui;         ///< Least and most, as the menu shows them, kg.
  Vec2 weight_RigidBody;  ///< Least and most, kg.
  Vec2 airplaneSize;      ///< Span and length, m.
  float RollwiseDamping = 1;
  float maxIndicatedSpeedKnots = 0;
  float flightUpdateTime = 0;       ///< s
  float flightFixedUpdateTime = 0;  ///< s
  int replayFrameSkipCount = 0;
  float fuelBeforeExplosion = 0;
  float lastHeading = 0;      ///< degrees
  float angularVelocity = 0;  ///< Of the heading, degrees a second.
  Ref<Object> aircraftTransform;
  Ref<Object> airplane_model;
  Ref<Object> cockpit_model;
  Ref<Object> centerOfLOD;
  Ref<RigidBody> aircraftRigidBody;
  Ref<KVCenterOfGravity> centerOfGravity;
  Ref<KVCockpit> cockpit;
  Ref<KVInputManager> inputManager;
  Ref<KVFuelManager> fuelManager;  ///< May be absent.
  Ref<KVAutoPilot> autoPilot;
  Ref<KVDoors> doors;
  Ref<KVHelicopter> helicopter;
  std::unique_ptr<KVEngineDamageManager> damageManager;            ///< From the start on.
  std::unique_ptr<KVAircraftReplayManager> aircraftReplayManager;  ///< The player's only.
  Ref<Object> shadowTransform;
  Ref<Object> airplaneCenter;
  bool isHelicopter = false;
  bool destroyed = false;
  KVAircraftShadow aiShadow;
  std::unique_ptr<KVInstrumentsManager> instrumentsManager;  ///< From the start on; subscribe after that.
  KVParticlesConfig explosion;
  std::vector<Ref<KVEngine>> aircraftEngines;
  std::vector<Ref<KVControlSurface>> controlSurfaces;
  std::vector<Ref<KVFlap>> flaps;
  std::vector<Ref<KVWing>> wings;
  std::vector<Ref<KVLandingGear>> landingGears;
  std::vector<Ref<KVSpoiler>> spoilers;
  std::vector<Ref<KVWheelController>> wheels;
  std::vector<Ref<KVGroundEffect>> groundEffects;
  std::vector<Ref<KVAircraftLight>> lights;
  std::vector<Ref<KVAircraftCollider>> colliders;
  std::vector<Ref<KVRotor>> rotors;
  std::vector<KVWeight> stationWeights;
  /// What its effects have instantiated, to be moved when the world shifts.
  std::vector<Ref<ParticleSystem>> particles;
  Ref<KVAircraftSoundManager> soundsManager;
  bool isPlayer = false;

  void StartCustom(bool player);
  void UpdateCustom(float deltaTime, Vec3 worldOffset);
  void FixedUpdateCustom();
  /// Wrecks or revives it. A revive in free flight goes back ten seconds; in a mission it stays where it fell.
  void CrashAirplane(Vec3 worldOffset, bool destroy, bool IsMission);
  void OffsetMoved(Vec3 offset);
  void SetVolumes(float generalVolume, float engineVolume);
  /// Also reaches the sounds that aren't updated each frame.
  void SetVolumesForced(float generalVolume, float engineVolume);
  void SetEngineRPMs(float rpm);
  void ChangeCameraView(bool isCockpit);
  void OnQualityLevelChanged();
  /// Water is known by its tag, so a wheel's report needs no further test.
  void TestWaterCollision(const MeshRenderer* /*CollidedMesh*/, const Vec3& /*worldOffset*/) {}
  void OnDestroyCustom() { aircraftConfig.ReleaseTextures(); }

  float Channel(KVControllerSurface channel) const { return inputManager->GetInput(channel); }
  /// Only the player's aircraft obeys its buttons. Nothing polls a wreck's, so a press left in one would repeat.
  bool IsPressed(KVControllerSurface button) const { return isPlayer && !destroyed && Channel(button) > 0; }
  /// An aircraft without a tank never runs dry.
  float Fuel() const;

  void Describe(Fields& fields) override;
  void OnDestroy() override { OnDestroyCustom(); }
  void OnContact(const Contact& contact) override;

 private:
  void StartPlayerParts();
  void UpdatePlayerParts(float deltaTime, Vec3 worldOffset);
  void MeasureHeadingRate(float deltaTime);
  float EngineShare(float engineVolume) const;
  void Wreck();
  void Revive(Vec3 worldOffset, bool inMission);
  void ReturnToRecordedPose(Vec3 worldOffset);
  void AnnounceDestroyed();
};

}  // namespace kv
