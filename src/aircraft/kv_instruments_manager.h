#pragma once

#include <span>

#include "aircraft/engines/kv_engine.h"
#include "aircraft/engines/kv_engine_damage_manager.h"
#include "aircraft/gear/kv_landing_gear.h"
#include "aircraft/kv_conversions.h"
#include "aircraft/presentation/kv_aircraft_light.h"
#include "engine/physics/physics.h"

namespace kv {

class KVSpoiler;

/// The one way in which everything outside an aircraft reads its state, commands its systems and hears of changes.
class KVInstrumentsManager {
 public:
  using LightTypes = KVAircraftLight::LightTypes;
  using GearState = KVLandingGear::KVLandingGearState;
  using EngineState = KVEngine::EngineStateEnum;
  using DamageType = KVEngineDamageManager::EngineDamageTypes;
  /// The height above the terrain when there is none below.
  static constexpr float kNoTerrain = -5000;

  explicit KVInstrumentsManager(KVAircraft* owner);

  Event<LightTypes, bool, const std::string&> lightStateChanged;  ///< With the light object's name.
  Event<GearState, int> landingGearStateChanged;
  Event<int, const std::string&> flapStateChanged;  ///< The position as it was asked for, and the flap object's name.
  Event<EngineState, int> engineStateChanged;
  Event<bool, const std::string&> spoilerStateChanged;  ///< Spoilers move without raising it.
  Event<bool> aircraftDestroyed;                        ///< False for a revive.
  Event<bool> overspeedWarning;
  Event<DamageType, int, bool> engineDamaged;
  float aircraftVelocityMagnitude = 0;  ///< m/s
  float altitudeToTerrain = 0;          ///< Of the centre of gravity, m.
  RaycastHit terrainHit;
  KVAircraft* const aircraft;
  LayerMask terrainMask;
  bool isOnGround = false;  ///< With every wheel.
  bool isStalling = false;
  bool currentOverspeedWarning = false;

  /// Measures height, speed and ground contact, and lifts an aircraft that fell through the ground.
  void UpdateCustom();

  float GetAirspeedMS() const { return aircraftVelocityMagnitude; }
  /// Negative when moving backwards.
  float GetAirspeedMSSigned() const;
  float GetAirspeedKnots() const { return aircraftVelocityMagnitude * KVConversions::MetersPerSecondToKnots; }
  float GetAirspeedKMH() const { return aircraftVelocityMagnitude * KVConversions::MetersPerSecondToKMH; }
  float GetAirspeedMPH() const { return aircraftVelocityMagnitude * KVConversions::MetersPerSecondToMPH; }
  float GetAltitudeMeters(bool fromGround) const;
  float GetAltitudeFeet(bool fromGround) const { return GetAltitudeMeters(fromGround) * KVConversions::MetersToFeet; }
  float GetRateOfClimbMPS() const;
  float GetHeadingDegrees() const;
  /// 0..360, growing to the left.
  float GetBankDegrees() const;
  /// -180..180, positive with the right wing down.
  float GetBankDegreesSigned() const;
  /// Of the heading, degrees a second.
  float GetAngularVelocity() const;
  bool IsOnGround() const { return isOnGround; }
  int GetWheelGroundedCount() const;
  bool GetAirplaneStalling() const { return isStalling; }
  float GetEngineRPM(int engineIndex = 0) const;
  const std::vector<Ref<KVEngine>>& GetEngines() const;
  const std::vector<Ref<KVLandingGear>>& GetLandingGears() const;
  const std::vector<Ref<KVSpoiler>>& GetSpoilers() const;
  int GetFlapPosition() const;
  /// Degrees for each position; empty without a trailing-edge flap.
  const std::vector<float>& GetFlapAngles() const;
  std::vector<LightTypes> GetLightTypes() const;
  bool GetLightState(LightTypes lightType) const;
  Vec2 GetMinMaxWeightKG_UI() const;
  Vec2 GetMinMaxWeightKG_RigidBody() const;
  bool CanEngineDropFuel() const;
  bool IsAutoPilotAutoThrottleAvailable() const;
  float GetAutoPilotDefaultVerticalSpeed() const;

  void SetGearState(bool open);
  void SetGearStateImmediate(bool open);
  void SetFlapPosition(int pos);
  void SetSpoilerState(bool open);
  void SetLightState(LightTypes lightType, bool turnOn);
  void SetEngineState(int engineIndex, bool state);
  /// Whether fuel is being dumped now.
  bool SetEngineFuelDrop(bool drop);
  /// These four return the target that they set; 0 asks for the present value, or the default vertical speed.
  float SetAutoPilotSpeedControl(bool isOn, float desiredSpeed);  ///< km/h
  float SetAutoPilotHeadingControl(bool isOn, float desiredHeadingDegrees);
  float SetAutoPilotDesiredHeight(bool isOn, float desiredHeightMeters);
  float SetAutoPilotVerticalSpeed(float desiredVerticalSpeedMetersPerSecond);
  void SetWeightKG(float weight);
  void SetFuel(float fuel);
  /// Snaps the aircraft into a state. Engines and rotors past the end of a list stay as they are.
  void SetAirplaneState(bool landingGearDown, std::span<const EngineState> engineStates,
                        std::span<const float> engineRPMs, int flapPosition, bool doorOpen);
  void OverspeedWarning(bool overspeed);

  void LightStateChanged(LightTypes type, bool on, const std::string& name) const {
    lightStateChanged.Raise(type, on, name);
  }
  void LandingGearStateChanged(GearState state, int gearIndex) const {
    landingGearStateChanged.Raise(state, gearIndex);
  }
  void FlapStateChanged(int position, const std::string& name) const { flapStateChanged.Raise(position, name); }
  void EngineStateChanged(EngineState state, int engineIndex) const { engineStateChanged.Raise(state, engineIndex); }
  void EngineDamageChanged(DamageType type, int engineIndex, bool on) const {
    engineDamaged.Raise(type, engineIndex, on);
  }
  void AircraftDestroyed(bool destroyed) const { aircraftDestroyed.Raise(destroyed); }

 private:
  void MeasureHeight();
};

}  // namespace kv
