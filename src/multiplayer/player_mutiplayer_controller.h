#pragma once

#include "aircraft/engines/kv_engine.h"
#include "aircraft/engines/kv_engine_damage_manager.h"
#include "aircraft/gear/kv_landing_gear.h"
#include "aircraft/presentation/kv_aircraft_light.h"
#include "multiplayer/hud_user_name.h"
#include "online/rooms/network_view.h"

namespace kv {

class KVAircraft;

/// A player's networked object. On its owner's client it publishes the aircraft they fly. On every other client it
/// follows the stream and, within 10 km, drives a proxy aircraft and a name tag.
class PlayerMutiplayerController : public NetworkBehaviour {
 public:
  /// Clears away the wreck and the name tag of a player who left in flight.
  class ToDestroyAircraftOnly : public Component {
   public:
    std::optional<HUDUserName> userName;
    Ref<KVAircraft> aircraft;

    void OnStart() override;
  };

  // The local player, as `Initialize` was told.
  static inline Ref<Object> MyPlayerTransform;
  static inline Ref<KVAircraft> PlayerKvAircraft;
  /// Once set, it stays so for the run.
  static inline bool Initialized = false;
  /// Holds every name tag.
  static inline Ref<Object> userNameParent;
  /// The aircraft's id.
  static inline std::string MyName;
  static inline int MyLiveryName = 0;
  static inline std::string MyAircraftTitle;
  static inline int MyFlagIndex = 0;
  static inline Ref<NetworkView> myNetView;

  /// For the local player's own object, once its aircraft has started.
  void Initialize(const std::string& AircraftName, int AicraftLivery, Object* AircraftTransform,
                  KVAircraft* kvaircraft);
  /// Introduces the local player to one other, or to `kAllPlayers`.
  static void SendConfiguration(PlayerId target);

  // The remote player, as their "ConfigNewPlayer" told.
  bool Configured = false;
  /// The aircraft's id; always one of the catalogue.
  std::string AircraftPathName;
  int MyLivery = 0;
  std::string userName;
  std::optional<HUDUserName> hudUserName;

  /// The proxy; empty until the player first comes near.
  Ref<Object> AIInstantiatedGameobject;
  Ref<KVAircraft> AIInstantiatedAircraft;
  /// The proxy is near, and driven each frame.
  bool DoAIInstantiatedAircraftUpdate = false;

  Vec3 correctPlayerPos;  ///< world, m: the last one received
  Quat correctPlayerRot;

  void WriteState(StateValues& state) override;
  void ReadState(std::span<const float> state) override;
  void ReceiveCall(std::string_view name, std::span<const CallArgument> arguments) override;

  void OnEnable() override { firstTake = true; }
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void PublishStateChanges(KVAircraft& aircraft);

  void ConfigNewPlayer(const std::string& airplaneName, int livery, const std::string& name,
                       const std::string& airplaneTitle, int flagIndex);
  void LightStateChanged(KVAircraftLight::LightTypes LightType, bool State);
  void GearStateChanged(KVLandingGear::KVLandingGearState GearState, int GearIndex);
  void FlapStateChanged(int Pos);
  void EngineStateChanged(KVEngine::EngineStateEnum EngineState, int EngineIndex);
  void SpoilerStateChanged(bool State);
  void AirplaneStateChanged(bool IsAlive);
  void EngineDamageStateChanged(KVEngineDamageManager::EngineDamageTypes DamageTypes, int EngineIndex,
                                bool EngineState);
  bool HasEngine(int index) const;

  void CheckProximity();
  void CreateProxy();
  void FollowStream();
  void DriveControls();
  void PlaceProxy() const;

  Vec3 prevPos;     ///< world, m: the one received before
  Vec3 myPosition;  ///< world, m: eased
  float CorrectedAileronInput = 0;
  float CorrectedElevatorInput = 0;
  float CorrectedRudderInput = 0;
  /// No state has been read yet.
  bool firstTake = true;
  float deltaTime = 0;       ///< s: this frame's
  float elapsedTime = 0;     ///< s of real time since the last state
  float CheckNearTimer = 0;  ///< s
  Quat sentRotation_;
  /// The check found no local player, and said so once; it says so again once there is one and it goes.
  bool reportedNoPlayer_ = false;
};

}  // namespace kv
