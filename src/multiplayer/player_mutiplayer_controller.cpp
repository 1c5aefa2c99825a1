// What a player's object sends, and what it accepts from the wire. player_mutiplayer_controller_proxy.cpp has the
// proxy's life.
#include "multiplayer/player_mutiplayer_controller.h"

#include <algorithm>
#include <glm/ext/quaternion_geometric.hpp>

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

// Three numbers for position, four for rotation, one for engine speed and three for the control
// inputs.
constexpr size_t kStreamLength = 11;

// The id is the second comma-separated field of a catalogue line; lines with fewer fields are
// passed over. If the catalogue cannot be loaded, no aircraft is accepted.
bool IsInCatalogue(std::string_view aircraftId) {
  const Asset<TextAsset> catalogue = Resources::Load<TextAsset>("aircraft_catalogue");
  return catalogue && std::ranges::any_of(Split(catalogue->text, '\n'), [aircraftId](const std::string& line) {
           const std::vector<std::string> fields = Split(line, ',');
           return fields.size() > 1 && Trim(fields[1]) == aircraftId;
         });
}

// The view is shared and null until Initialize sets it, so nothing may call this earlier. The
// subscriptions that use it are made at the end of Initialize.
template <class... Arguments>
void CallAll(std::string_view name, const Arguments&... arguments) {
  Self::myNetView->CallRemote(kAllPlayers, name, arguments...);
}

}  // namespace

void Self::Initialize(const std::string& AircraftName, int AicraftLivery, Object* AircraftTransform,
                      KVAircraft* kvaircraft) {
  // Copies of other players' objects stop here, which keeps the shared fields describing the local
  // player alone.
  if (!View()->IsMine()) return;
  PlayerKvAircraft = kvaircraft;
  myNetView = View();
  // Despite its name this holds the aircraft's resource name. It travels as the first argument of
  // ConfigNewPlayer, where it is looked up in the catalogue.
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
  // The order and types of the arguments have to match the parameters of ConfigNewPlayer.
  myNetView->CallRemote(target, "ConfigNewPlayer", MyName, MyLiveryName, KVTools::Social()->GetUserName(),
                        MyAircraftTitle, MyFlagIndex);
}

// Forwards each change on the local aircraft to the other players. The call names are plain
// strings that ReceiveCall compares, so a name changed on one side only would be ignored on the
// other.
void Self::PublishStateChanges(KVAircraft& aircraft) {
  KVInstrumentsManager& facade = *aircraft.instrumentsManager;
  facade.lightStateChanged.Subscribe(
      this, [](auto type, bool on, const auto& /*name*/) { CallAll("LightStateChanged", type, on); });
  facade.landingGearStateChanged.Subscribe(this, [](auto state, int leg) { CallAll("GearStateChanged", state, leg); });
  facade.flapStateChanged.Subscribe(this,
                                    [](int position, const auto& /*name*/) { CallAll("FlapStateChanged", position); });
  facade.engineStateChanged.Subscribe(this,
                                      [](auto state, int engine) { CallAll("EngineStateChanged", state, engine); });
  facade.spoilerStateChanged.Subscribe(this,
                                       [](bool open, const auto& /*name*/) { CallAll("SpoilerStateChanged", open); });
  // The event says "destroyed" but the message says "alive": a crash sends false, and
  // AirplaneStateChanged turns it back into true.
  facade.aircraftDestroyed.Subscribe(this, [](bool destroyed) { CallAll("AirplaneStateChanged", !destroyed); });
  facade.engineDamaged.Subscribe(
      this, [](auto type, int engine, bool on) { CallAll("EngineDamageStateChanged", type, engine, on); });
}

void Self::WriteState(StateValues& state) {
  // Before the local aircraft is set up the state is left as it came in.
  if (!Initialized || !MyPlayerTransform) return;
  // The offset belongs to this game's own scene, so positions travel without it and the receiver
  // adds its own. An x of 5200 under an offset of 5000 is sent as 200, and a receiver whose offset
  // is -1000 shows it at -800.
  const Vec3 position = MyPlayerTransform->Position() - GameManager::WorldOffset();
  // Of the two quaternions of a rotation, the one nearer the last blends with it number by number.
  const Quat rotation = MyPlayerTransform->Rotation();
  // If the last one sent was (0, 0, 0, 1) and the new one is (0, 0, 0, -1), the dot product is -1
  // and the sign is turned, so the receiver sees no change.
  sentRotation_ = glm::dot(rotation, sentRotation_) < 0 ? -rotation : rotation;
  const KVInputManager& input = *PlayerKvAircraft->inputManager;
  // ReadState unpacks these by position, so the order and the count must change in both places
  // together.
  state = {{position.x, position.y, position.z, sentRotation_.x, sentRotation_.y, sentRotation_.z, sentRotation_.w,
            PlayerKvAircraft->instrumentsManager->GetEngineRPM(), input.GetInput(KVControllerSurface::AILERON),
            input.GetInput(KVControllerSurface::ELEVATOR), input.GetInput(KVControllerSurface::RUDDER)},
           kStreamLength};
}

void Self::ReadState(std::span<const float> state) {
  // A NaN fails this comparison just as an infinity does, so one bad number drops the whole state
  // and the last good pose stays.
  const auto withinReach = [](float value) { return std::abs(value) <= kMaxStreamValue; };
  if (!Initialized || state.size() != kStreamLength || !std::ranges::all_of(state, withinReach)) return;
  std::array<float, kStreamLength> values{};
  std::ranges::copy(state, values.begin());
  const auto [east, up, north, x, y, z, w, engineRpm, aileron, elevator, rudder] = values;

  // The old target becomes the start of the next stretch, and the elapsed time begins again with
  // it. Both positions are kept without the world offset.
  prevPos = std::exchange(correctPlayerPos, Vec3(east, up, north));
  elapsedTime = 0;
  // w is the last of the four on the wire but the first argument of the constructor.
  correctPlayerRot = Normalized(Quat(w, x, y, z));
  if (AIInstantiatedAircraft) {
    // The range check above still lets through values that make no sense for an aircraft, so
    // engine speed is held at zero or more and the inputs between -1 and 1.
    AIInstantiatedAircraft->SetEngineRPMs(std::max(engineRpm, 0.0f));
    CorrectedAileronInput = Clamp(aileron, -1, 1);
    CorrectedElevatorInput = Clamp(elevator, -1, 1);
    CorrectedRudderInput = Clamp(rudder, -1, 1);
  }
  // The first state has no earlier one to move from. All positions are set to it and the object
  // jumps there, instead of gliding in from where it was created.
  if (!std::exchange(firstTake, false)) return;
  myPosition = prevPos = correctPlayerPos;
  Owner()->SetPose(myPosition + GameManager::WorldOffset(), correctPlayerRot);
  if (AIInstantiatedAircraft) PlaceProxy();
}

// The order of the tests decides what is accepted when. The configuration comes through before
// there is an aircraft, lights need one that exists, and everything after that needs it active as
// well. Calls that arrive too early, or under an unknown name, are dropped and not kept for later.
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
  // Cleaning may leave nothing of the name. Each receiving game draws its own number, so the same
  // player can appear under different ones.
  if (userName.empty()) userName = fmt::format("Player {}", Random::Integer(0, 1000));
  // The local player's own object needs no label.
  if (View()->IsMine()) return;
  const HUDManager* hud = GameManager::instance ? GameManager::instance->aircraftUI.Get() : nullptr;
  // A parent that is already set is kept. Without a HUD it stays null, and the label is made
  // without a parent.
  if (!userNameParent && hud) userNameParent = hud->instantiatedLandingHelperWorld;
  hudUserName.emplace(Owner(), userName, PlainText(airplaneTitle, kMaxTitleCharacters), flagIndex, userNameParent,
                      Camera::Main());
}

void Self::LightStateChanged(KVAircraftLight::LightTypes LightType, bool State) {
  AIInstantiatedAircraft->instrumentsManager->SetLightState(LightType, State);
}

void Self::GearStateChanged(KVLandingGear::KVLandingGearState GearState, int /*GearIndex*/) {
  using enum KVLandingGear::KVLandingGearState;
  // A moving leg and one that has arrived count the same, and this aircraft runs its own gear. The
  // leg's number is not used: a message about any leg moves the gear as a whole.
  AIInstantiatedAircraft->instrumentsManager->SetGearState(GearState == OPENING || GearState == OPEN);
}

// The flaps hold the detent to their own range.
void Self::FlapStateChanged(int Pos) { AIInstantiatedAircraft->instrumentsManager->SetFlapPosition(Pos); }

// The index comes from another game, whose idea of the aircraft may differ, so it is checked
// before it reaches an engine.
bool Self::HasEngine(int index) const {
  return index >= 0 && index < std::ssize(AIInstantiatedAircraft->aircraftEngines);
}

void Self::EngineStateChanged(KVEngine::EngineStateEnum EngineState, int EngineIndex) {
  using enum KVEngine::EngineStateEnum;
  if (!HasEngine(EngineIndex)) return;
  // Starting counts as on, so the engine here is switched on with the first message; the RUNNING
  // one that follows asks for the same state. Every other state switches it off.
  AIInstantiatedAircraft->instrumentsManager->SetEngineState(EngineIndex,
                                                             EngineState == STARTING || EngineState == RUNNING);
}

void Self::SpoilerStateChanged(bool State) { AIInstantiatedAircraft->instrumentsManager->SetSpoilerState(State); }

void Self::AirplaneStateChanged(bool IsAlive) {
  AIInstantiatedAircraft->CrashAirplane(GameManager::WorldOffset(), !IsAlive, false);
}

void Self::EngineDamageStateChanged(KVEngineDamageManager::EngineDamageTypes /*DamageTypes*/, int EngineIndex,
                                    bool EngineState) {
  // The kind of damage is not used; only the engine's number and whether the damage is on are
  // passed along.
  if (HasEngine(EngineIndex)) AIInstantiatedAircraft->damageManager->SetEngineDamage(EngineIndex, EngineState, false);
}

}  // namespace kv
