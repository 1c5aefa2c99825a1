// The life of another player's proxy aircraft: its making, its motion and its end.
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_input_manager.h"
#include "engine/scene/template.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "online/rooms/room_network.h"
#include "session/game_manager.h"

namespace kv {
namespace {

using Self = PlayerMutiplayerController;

constexpr float kProximityCheckSeconds = 2;
constexpr float kProxyRange = 10'000;  // m
constexpr float kEasingRate = 10;      // 1/s
constexpr float kWreckSeconds = 5;
constexpr float kNameTagSeconds = 1;

// The share of the remaining way covered in one frame: 0.02 s gives 0.2, and 0.1 s or longer gives
// 1, which lands on the target instead of overshooting it.
float EasingStep(float deltaTime) { return Clamp01(deltaTime * kEasingRate); }

void RemoveFromSession(const KVAircraft* proxy) {
  if (GameManager::instance) std::erase(GameManager::instance->allAircraftsOnScene, proxy);
}

}  // namespace

void Self::OnUpdate() {
  if (View()->IsMine() || !RoomNetwork::Instance().IsConnected()) return;
  deltaTime = Time::Delta();
  if (Configured) CheckProximity();
  if (DoAIInstantiatedAircraftUpdate) AIInstantiatedAircraft->UpdateCustom(deltaTime, GameManager::WorldOffset());
  // Runs without a proxy too, since `CheckProximity` measures from the `myPosition` eased here.
  FollowStream();
  if (!DoAIInstantiatedAircraftUpdate) return;
  DriveControls();
  hudUserName->Update();
  // Last, so that the stream's pose overrides whatever `UpdateCustom` did to the aircraft this
  // frame.
  PlaceProxy();
}

void Self::CheckProximity() {
  if (!MyPlayerTransform) {
    // Each frame would fill the log, once for every other player.
    if (!std::exchange(reportedNoPlayer_, true)) LogError("MyPlayerTransform == null");
    return;
  }
  reportedNoPlayer_ = false;
  // The timer keeps counting while `firstTake` holds, so a player whose first state comes after
  // more than 2 s is checked at once, not after another interval.
  CheckNearTimer += deltaTime;
  // Before its first state the object stands at the world's origin, not where the player is.
  if (CheckNearTimer <= kProximityCheckSeconds || firstTake) return;
  CheckNearTimer = 0;

  // Scene positions are shifted by the world offset and `myPosition` is not, so the offset is
  // added before measuring.
  const bool near = Distance(MyPlayerTransform->Position(), myPosition + GameManager::WorldOffset()) < kProxyRange;
  if (near && !AIInstantiatedGameobject) CreateProxy();
  if (AIInstantiatedGameobject) AIInstantiatedGameobject->SetActive(near);
  // An object without a `KVAircraft` leaves this false and is not made again. A failed
  // `Instantiate` leaves no object, so the next near check tries anew.
  DoAIInstantiatedAircraftUpdate = near && AIInstantiatedAircraft;
}

void Self::CreateProxy() {
  if (!GameManager::instance) return LogError("GameManager.instance == null");
  AIInstantiatedGameobject = Instantiate(AircraftPathName + "_AI");
  if (!AIInstantiatedGameobject) return LogError("toInstantiate == null");
  KVAircraft* proxy = AIInstantiatedAircraft = AIInstantiatedGameobject->Get<KVAircraft>();
  if (!proxy) return LogError("AIInstantiatedAircraft == null");

  proxy->StartCustom(false);
  GameManager::instance->allAircraftsOnScene.emplace_back(proxy);
  proxy->SetVolumes(GameManager::MaxAircraftVolume, GameManager::MaxAircraftVolume);
  PlaceProxy();
  // The index was told by the other player and may not exist here: with 5 liveries, 4 is kept,
  // while 5 and -1 fall back to 0.
  const bool knownLivery = MyLivery >= 0 && MyLivery < std::ssize(proxy->aircraftConfig.liveryList);
  proxy->aircraftConfig.LoadTexture(knownLivery ? MyLivery : 0, false, false, proxy->isHelicopter);
}

void Self::FollowStream() {
  elapsedTime += Time::UnscaledDelta();
  // With a frame of 0.02 s and 0.01 s elapsed, the target lies halfway between the last two
  // positions; from 0.02 s on it is the last one. A `deltaTime` of 0 takes the first branch, so
  // nothing is divided by zero.
  const Vec3 target =
      deltaTime <= elapsedTime ? correctPlayerPos : Lerp(prevPos, correctPlayerPos, elapsedTime / deltaTime);
  myPosition = Lerp(myPosition, target, EasingStep(deltaTime));
  Owner()->SetPose(myPosition + GameManager::WorldOffset(),
                   Lerp(Owner()->Rotation(), correctPlayerRot, EasingStep(deltaTime)));
}

void Self::DriveControls() {
  KVInputManager& input = *AIInstantiatedAircraft->inputManager;
  const float step = EasingStep(deltaTime);
  const auto drive = [&input, step](KVControllerSurface channel, float& corrected) {
    corrected = Lerp(input.GetInput(channel), corrected, step);
    input.SetInput(channel, corrected, true);
  };
  drive(KVControllerSurface::AILERON, CorrectedAileronInput);
  drive(KVControllerSurface::ELEVATOR, CorrectedElevatorInput);
  drive(KVControllerSurface::RUDDER, CorrectedRudderInput);
}

void Self::PlaceProxy() const {
  AIInstantiatedAircraft->aircraftTransform->SetPose(Owner()->Position(), Owner()->Rotation());
}

// One who leaves in flight goes with a bang; a wreck, or a proxy that nobody can see, just goes.
void Self::OnDestroy() {
  // When the local player's own object goes, the other controllers stop checking distances, and
  // their proxies are removed without a crash.
  if (myNetView == View()) MyPlayerTransform = nullptr;
  KVAircraft* proxy = AIInstantiatedAircraft;
  if (proxy && !proxy->destroyed && proxy->IsActiveAndEnabled() && MyPlayerTransform && GameManager::instance) {
    proxy->CrashAirplane(GameManager::WorldOffset(), true, false);
    // This controller is being destroyed and can't wait out the wreck, so a component on the
    // proxy's own object takes over. Its fields must be filled before its `OnStart` runs.
    auto* wreck = proxy->Owner()->Add<ToDestroyAircraftOnly>();
    wreck->aircraft = proxy;
    wreck->userName = hudUserName;
    return;
  }
  RemoveFromSession(proxy);
  if (hudUserName) hudUserName->Destroy(kNameTagSeconds);
  Destroy(AIInstantiatedGameobject.Get());
}

void Self::ToDestroyAircraftOnly::OnStart() {
  RemoveFromSession(aircraft);
  userName->Destroy(kNameTagSeconds);
  Destroy(Owner(), kWreckSeconds);
}

}  // namespace kv
