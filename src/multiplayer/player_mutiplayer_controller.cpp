// What a player's object sends, and what it accepts from the wire. player_mutiplayer_controller_proxy.cpp has the
// proxy's life.
#include "multiplayer/player_mutiplayer_controller.h"

#include <algorithm>

#include "aircraft/aero/kv_flap.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_input_manager.h"
#include "aircraft/kv_instruments_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "framework/kv_tools.h"
#include "hud/hud_manager.h"
#include "online/plain_text.h"
#include "services/kv_social.h"
#include "session/game_manager.h"

namespace kv {
namespace {

using Self = PlayerMutiplayerController;

constexpr size_t kMaxTitleCharacters = 32;
/// Far outside any city, and small enough that no arithmetic on a pose overflows.
constexpr float kMaxStreamValue = 1e6f;

/// The state stream, in its order on the wire.
struct AircraftState {
  Vec3 position;
  std::array<float, 4> rotation;
  float engineRpm;
  float aileron;
  float elevator;
  float rudder;
};
using AircraftStateValues = std::array<float, sizeof(AircraftState) / sizeof(float)>;

bool IsInCatalogue(std::string_view aircraftId) {
  const Asset<TextAsset> catalogue = Resources::Load<TextAsset>("aircraft_catalogue");
  return catalogue && std::ranges::any_of(Split(catalogue->text, '\n'), [aircraftId](const std::string& line) {
           const std::vector<std::string> fields = Split(line, ',');
           return fields.size() > 1 && Trim(fields[1]) == aircraftId;
         });
}

Object* NameTagParent() {
  const GameManager* session = GameManager::instance;
  if (!Self::userNameParent && session && session->aircraftUI) {
    Self::userNameParent = session->aircraftUI->instantiatedLandingHelperWorld;
  }
  return Self::userNameParent;
}

template <class... Arguments>
void CallAll(std::string_view name, const Arguments&... arguments) {
  Self::myNetView->CallRemote(kAllPlayers, name, arguments...);
}

}  // namespace

void Self::Initialize(const std::string& AircraftName, int AicraftLivery, Object* AircraftTransform, KVAircraft* kvaircraft) {
  if (!View()->IsMine()) return;
  PlayerKvAircraft = kvaircraft;
  myNetView = View();
  MyName = AircraftName;
  MyLiveryName = AicraftLivery;
  MyAircraftTitle = kvaircraft->aircraftConfig.title;
  MyFlagIndex = Preferences::GetInt("FLAG_SELECTED");
  MyPlayerTransform = AircraftTransform;
  SendConfiguration(kAllPlayers);
  Initialized = true;
  PublishStateChanges(*kvaircraft);
}

void Self::SendConfiguration(PlayerId target) {
  if (!myNetView) return;
  myNetView->CallRemote(target, "ConfigNewPlayer", MyName, MyLiveryName, KVTools::Social()->GetUserName(),
                        MyAircraftTitle, MyFlagIndex);
}

void Self::PublishStateChanges(KVAircraft& aircraft) {
  KVInstrumentsManager& facade = *aircraft.instrumentsManager;
  facade.lightStateChanged.Subscribe(this, [](auto type, bool on, const auto& /*name*/) { CallAll("LightStateChanged", type, on); });
  facade.landingGearStateChanged.Subscribe(this, [](auto state, int leg) { CallAll("GearStateChanged", state, leg); });
  facade.flapStateChanged.Subscribe(this, [](int position, const auto& /*name*/) { CallAll("FlapStateChanged", position); });
  facade.engineStateChanged.Subscribe(this, [](auto state, int engine) { CallAll("EngineStateChanged", state, engine); });
  facade.spoilerStateChanged.Subscribe(this, [](bool open, const auto& /*name*/) { CallAll("SpoilerStateChanged", open); });
  facade.aircraftDestroyed.Subscribe(this, [](bool destroyed) { CallAll("AirplaneStateChanged", !destroyed); });
  facade.engineDamaged.Subscribe(this, [](auto type, int engine, bool on) { CallAll("EngineDamageStateChanged", type, engine, on); });
}

void Self::WriteState(StateValues& state) {
  if (!Initialized || !MyPlayerTransform) return;
  const Quat rotation = MyPlayerTransform->Rotation();
  const KVInputManager& input = *PlayerKvAircraft->inputManager;
  const auto values = std::bit_cast<AircraftStateValues>(AircraftState{
      MyPlayerTransform->Position() - GameManager::WorldOffset(),
      {rotation.x, rotation.y, rotation.z, rotation.w},
      PlayerKvAircraft->instrumentsManager->GetEngineRPM(),
      input.GetInput(KVControllerSurface::AILERON),
      input.GetInput(KVControllerSurface::ELEVATOR),
      input.GetInput(KVControllerSurface::RUDDER)});
  std::ranges::copy(values, state.values.begin());
  state.count = values.size();
}

void Self::ReadState(std::span<const float> state) {
  AircraftStateValues values{};
  const auto withinReach = [](float value) { return std::abs(value) <= kMaxStreamValue; };
  if (!Initialized || state.size() != values.size() || !std::ranges::all_of(state, withinReach)) return;
  std::ranges::copy(state, values.begin());
  const auto received = std::bit_cast<AircraftState>(values);

  prevPos = firstTake ? received.position : correctPlayerPos;
  elapsedTime = 0;
  correctPlayerPos = received.position;
  const auto& [x, y, z, w] = received.rotation;
  correctPlayerRot = Normalized(Quat(w, x, y, z));
  if (AIInstantiatedAircraft) {
    AIInstantiatedAircraft->SetEngineRPMs(std::max(received.engineRpm, 0.0f));
    CorrectedAileronInput = Clamp(received.aileron, -1, 1);
    CorrectedElevatorInput = Clamp(received.elevator, -1, 1);
    CorrectedRudderInput = Clamp(received.rudder, -1, 1);
  }
  if (!std::exchange(firstTake, false)) return;
  myPosition = correctPlayerPos;
  Owner()->SetPose(myPosition + GameManager::WorldOffset(), correctPlayerRot);
  if (AIInstantiatedAircraft) PlaceProxy();
}

void Self::ReceiveCall(std::string_view name, std::span<const CallArgument> arguments) {
  if (name == "ConfigNewPlayer") return CallIfSound(this, &Self::ConfigNewPlayer, arguments);
  if (!AIInstantiatedAircraft) return;
  if (name == "LightStateChanged") return CallIfSound(this, &Self::LightStateChanged, arguments);
  if (!AIInstantiatedAircraft->IsActiveAndEnabled()) return;
  if (name == "GearStateChanged") return CallIfSound(this, &Self::GearStateChanged, arguments);
  if (name == "FlapStateChanged") return CallIfSound(this, &Self::FlapStateChanged, arguments);
  if (name == "EngineStateChanged") return CallIfSound(this, &Self::EngineStateChanged, arguments);
  if (name == "SpoilerStateChanged") return CallIfSound(this, &Self::SpoilerStateChanged, arguments);
  if (name == "AirplaneStateChanged") return CallIfSound(this, &Self::AirplaneStateChanged, arguments);
  if (name == "EngineDamageStateChanged") return CallIfSound(this, &Self::EngineDamageStateChanged, arguments);
}

void Self::ConfigNewPlayer(const std::string& airplaneName, int livery, const std::string& name,
                           const std::string& airplaneTitle, int flagIndex) {
  // A newcomer is often told twice: by the player's start, and by their greeting.
  if (Configured || !IsInCatalogue(airplaneName)) return;
  Configured = true;
  AircraftPathName = airplaneName;
  MyLivery = livery;
  userName = PlainText(name, kMaxPlayerNameCharacters);
  if (userName.empty()) userName = fmt::format("Player {}", Random::Integer(0, 1000));
  if (View()->IsMine()) return;
  hudUserName.emplace(Owner(), userName, PlainText(airplaneTitle, kMaxTitleCharacters), flagIndex, NameTagParent(),
                      Camera::Main());
}

void Self::LightStateChanged(KVAircraftLight::LightTypes LightType, bool State) {
  AIInstantiatedAircraft->instrumentsManager->SetLightState(LightType, State);
}

void Self::GearStateChanged(KVLandingGear::KVLandingGearState GearState, int /*GearIndex*/) {
  using enum KVLandingGear::KVLandingGearState;
  AIInstantiatedAircraft->instrumentsManager->SetGearState(GearState == OPENING || GearState == OPEN);
}

// The flaps hold the detent to their own range.
void Self::FlapStateChanged(int Pos) { AIInstantiatedAircraft->instrumentsManager->SetFlapPosition(Pos); }

bool Self::HasEngine(int index) const { return index >= 0 && index < std::ssize(AIInstantiatedAircraft->aircraftEngines); }

void Self::EngineStateChanged(KVEngine::EngineStateEnum EngineState, int EngineIndex) {
  using enum KVEngine::EngineStateEnum;
  if (!HasEngine(EngineIndex)) return;
  AIInstantiatedAircraft->instrumentsManager->SetEngineState(EngineIndex, EngineState == STARTING || EngineState == RUNNING);
}

void Self::SpoilerStateChanged(bool State) { AIInstantiatedAircraft->instrumentsManager->SetSpoilerState(State); }

void Self::AirplaneStateChanged(bool IsAlive) {
  AIInstantiatedAircraft->CrashAirplane(GameManager::WorldOffset(), !IsAlive, false);
}

void Self::EngineDamageStateChanged(KVEngineDamageManager::EngineDamageTypes /*DamageTypes*/, int EngineIndex, bool EngineState) {
  if (HasEngine(EngineIndex)) AIInstantiatedAircraft->damageManager->SetEngineDamage(EngineIndex, EngineState, false);
}

}  // namespace kv
