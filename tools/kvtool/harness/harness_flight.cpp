// The harness in a flight: starting one, holding the controls and reading the state.

#include "aircraft/kv_aircraft.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "hud/controls/hud_controller_type.h"
#include "hud/hud_manager.h"
#include "hud/messages/fadeout.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/navigation/landing_helper.h"
#include "kvtool/harness/harness.h"
#include "missions/mission.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

/// Pushes a pad's stick or trigger so that the game reads `value`.
void PushPad(const char* control, float value) {
  value = Clamp(value, -1, 1);
  // Stretches the value over the range beyond the dead zone, so that small values aren't
  // swallowed. With a dead zone of 0.2, for example, 0.5 would be sent as 0.6. Zero is sent as
  // zero, not as the edge of the dead zone.
  Input::Feed(PadEvent{control, value == 0 ? 0 : Sign(value) * Lerp(PadEvent::kDeadZone, 1, std::abs(value))});
}

// Shared by the player's aircraft and those of other players. The instruments are dereferenced
// unchecked, so the caller must pass an aircraft that has them.
void AddSystemsState(const KVAircraft& aircraft, Data& state) {
  const KVInstrumentsManager& instruments = *aircraft.instrumentsManager;
  const auto& gears = instruments.GetLandingGears();
  state["aircraft"] = aircraft.aircraftConfig.title;
  state["livery"] = WithoutExtension(FileName(aircraft.aircraftConfig.livery_file));
  state["destroyed"] = aircraft.destroyed;
  // The first gear speaks for all of them; an aircraft without gears gets null.
  state["gear"] = gears.empty() ? Data() : Data(EnumName(gears.front()->landingGearState));
  state["flaps"] = instruments.GetFlapPosition();
  state["lights"] = instruments.GetLightState(KVAircraftLight::LightTypes::Navigation);
}

void AddAircraftState(const KVAircraft& aircraft, Data& state) {
  const KVInstrumentsManager& instruments = *aircraft.instrumentsManager;
  AddSystemsState(aircraft, state);
  state["position"] = GameManager::AircraftPosition();
  state["velocity"] = aircraft.aircraftRigidBody->Velocity();
  state["speed"] = instruments.GetAirspeedMS();
  state["height"] = instruments.GetAltitudeMeters(true);
  state["heading"] = instruments.GetHeadingDegrees();
  // Brings an angle of 0 to 360 into -180 to 180 and turns its sign: 350 becomes -10 and is
  // reported as 10.
  state["pitch"] = -DeltaAngle(0, aircraft.Owner()->Angles().x);
  state["bank"] = instruments.GetBankDegreesSigned();
  state["on_ground"] = instruments.IsOnGround();
  state["stalling"] = instruments.GetAirplaneStalling();
  state["fuel"] = aircraft.Fuel();
  state["rpm"] = instruments.GetEngineRPM();
}

/// What can be seen of another player.
void AddProxyState(const PlayerMutiplayerController& player, Data& state) {
  const KVAircraft& proxy = *player.AIInstantiatedAircraft;
  AddSystemsState(proxy, state);
  state["tag"] = player.hudUserName->text->text;
  state["flag"] = player.hudUserName->flagIndex;
}

Data MissionState(const Mission& mission) {
  // There may be no current step, in which case "kind" is null.
  const Module* step = mission.CurrentModule();
  // Dereferenced at once, so a mission's state can be read only while the marker exists. A marker
  // that is switched off gives a null target. The offset is taken off the objective to give world
  // coordinates, like the positions of other players.
  const LandingHelper& marker = *LandingHelper::Instance;
  return Data::Map({{"step", mission.index},
                    {"kind", step ? Data(step->moduleName) : Data()},
                    {"target", marker.isEnabled ? Data(marker.objectivePosition - GameManager::WorldOffset()) : Data()},
                    {"outcome", mission.IsWon()       ? Data("won")
                                : mission.HasFailed() ? Data("failed")
                                                      : Data()}});
}

Data OtherPlayers() {
  Data others = Data::List();
  for (const auto* player : Scene::FindAll<PlayerMutiplayerController>()) {
    // Leaves out players who aren't set up yet, and the one at this harness.
    if (!player->Configured || player->View()->IsMine()) continue;
    const Vec3 position = player->Owner()->Position() - GameManager::WorldOffset();
    // Must be a reference to the entry in the list: AddProxyState fills it in further, and a copy
    // would lose that.
    Data& other = others.Push(Data::Map({{"name", player->userName}, {"position", position}}));
    // AddProxyState dereferences the other player's aircraft, so it is called only while this flag
    // is set. Without it the entry has just a name and a position.
    if (player->DoAIInstantiatedAircraftUpdate) AddProxyState(*player, other);
  }
  return others;
}

}  // namespace

// Null until the instruments are there as well. Callers rely on a result to mean that both
// GameManager::instance and the instruments can be used, so loosening this test would break State,
// UntilFlight and ApplyControls.
KVAircraft* Harness::Aircraft() {
  KVAircraft* aircraft = GameManager::instance ? GameManager::instance->aircraft.Get() : nullptr;
  return aircraft && aircraft->instrumentsManager ? aircraft : nullptr;
}

void Harness::StartFlight(const FlightChoice& choice) {
  // An empty mission name means a free flight. It also decides below under which key the aircraft
  // is stored.
  Preferences::SetString("GAME_MODE", choice.mission.empty() ? "FREEFLIGHT" : "MISSION");
  Preferences::SetString("MISSION_SELECTED_PREFAB", choice.mission);
  Preferences::SetString(choice.mission.empty() ? "MENU_FREE_FLIGHT_LAST_AIRCRAFT_SELECTED" : "MISSION_AIRCRAFT",
                         choice.aircraft);
  // The livery is kept per aircraft, so the aircraft's name is part of the key.
  Preferences::SetInt("MENU_FREE_FLIGHT_LAST_LIVERY_OF_" + choice.aircraft, choice.livery);
  Preferences::SetString("FREEFLIGHT_CITY", choice.city);
  Preferences::SetString("FREEFLIGHT_AIRPORT", choice.airport);
  Preferences::SetString("DESIRED_SPAWNPOINT", choice.spawn);
  // Comes after all the choices are stored, since the flight is set up from them.
  Load("GameScene");
  UntilFlight();
}

void Harness::UntilFlight(double limit) {
  // Aircraft() is asked first and guards the GameManager::instance that follows; isFlying does the
  // same.
  const auto isCalibrating = [] {
    return Aircraft() && GameManager::instance->aircraftUI->controllerType->calibrateScreen->IsActive();
  };
  const auto isFlying = [] {
    return Aircraft() && GameManager::instance->SceneLoadCompleted() && !GameManager::instance->fadeOut->IsEnabled();
  };
  // A mission asks before its fade, a free flight after it.
  const auto waitForEither = [&] {
    if (!RunUntil([&] { return isCalibrating() || isFlying(); }, limit)) throw HarnessError("the flight did not start");
  };
  // Returns at whichever comes first. If that is the flight itself, there is nothing to confirm
  // and the next line leaves.
  waitForEither();
  if (!isCalibrating()) return;
  Tap("SCREEN CALIBRATE/Panel/Buttons/Start");
  // Tap has already run two frames. If the calibrate screen is still up now, this wait ends at
  // once and the check below throws; otherwise it waits for the fade to end, with the full limit
  // again.
  waitForEither();
  if (isCalibrating()) throw HarnessError("the calibrate screen can't be confirmed");
}

// Called by Frame before the game's own step, in the menu as well as in a flight.
void Harness::ApplyControls() {
  const auto& [elevator, aileron, rudder, throttle, trim, brake] = controls;
  // Only changes are sent, which leaves the pad to a script that holds no controls.
  if (elevator != applied_.elevator) PushPad("lefty", -elevator.value_or(0));
  if (aileron != applied_.aileron) PushPad("leftx", aileron.value_or(0));
  // One axis is spread over two triggers, and both are sent so that the opposite one is let go:
  // -0.4 gives 0 on the right and 0.4 on the left.
  if (rudder != applied_.rudder) {
    PushPad("righttrigger", std::max(rudder.value_or(0), 0.0f));
    PushPad("lefttrigger", std::max(-rudder.value_or(0), 0.0f));
  }
  // An empty brake compares as less than 0.5, so letting go sends 0.
  if (brake != applied_.brake) PushPad("a", brake >= 0.5f ? 1 : 0);
  applied_ = controls;
  // Without an aircraft both thumbs get no slider, which lifts a finger that is still down.
  const HUDManager* hud = Aircraft() ? GameManager::instance->aircraftUI.Get() : nullptr;
  // Unlike the pad, the sliders are attended to in each frame, because a thumb needs several
  // frames to press, move and lift, and must correct a slider that has moved away.
  throttleThumb_.Hold(hud ? hud->slideThrottle.Get() : nullptr, throttle);
  trimThumb_.Hold(hud ? hud->slideTrim.Get() : nullptr, trim);
}

Data Harness::State() const {
  Data state = Data::Map({{"scene", Scene::Name()}, {"paused", Time::Scale() == 0}, {"errors", Errors()}});
  const KVAircraft* aircraft = Aircraft();
  // Outside a flight the answer ends here, with just the scene, the pause and the errors.
  if (!aircraft) return state;
  AddAircraftState(*aircraft, state);
  const HUDChatBox& box = *GameManager::ChatBox();
  // A box that is hiding in order to show again counts as speaking too.
  const bool speaking = box.state == HUDChatBox::STATE_SHOW || box.state == HUDChatBox::STATE_HIDE_TO_SHOW;
  state["message"] = speaking ? Data(box.texto->PlainText()) : Data();
  state["mission"] = Mission::Instance ? MissionState(*Mission::Instance) : Data();
  state["others"] = OtherPlayers();
  const KVCameraManager& rig = *GameManager::instance->cameraManager;
  // A negative index means no active camera and must not reach the list of names.
  state["camera"] = rig.GetCameraActive() < 0 ? Data() : Data(rig.GetCameraNames()[rig.GetCameraActive()]);
  return state;
}

}  // namespace kv::tool
