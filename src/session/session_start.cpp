// From the stored choices to an aircraft that stands ready in its city.

#include <algorithm>

#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/text.h"
#include "engine/environment/sky.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "framework/kv_tools.h"
#include "hud/controls/hud_controller_type.h"
#include "hud/controls/hud_joystick.h"
#include "hud/hud_manager.h"
#include "hud/instruments/boeing_alt_speed.h"
#include "hud/messages/fadeout.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/navigation/minimap.h"
#include "hud/screens/hud_change_mobile_pc.h"
#include "menus/launch/fuel_bar_controller.h"
#include "missions/mission.h"
#include "multiplayer/bots_manager.h"
#include "multiplayer/multiplayer_manager.h"
#include "multiplayer/multiplayer_play_button.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "session/game_manager.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"
#include "world/weather/rain_manager.h"

namespace kv {
namespace {

constexpr std::string_view kCargoMark = "_f";
constexpr float kViewDistance = 15000;  ///< m
/// Airports and small things are culled nearer than the rest.
constexpr int kAirportLayer = 9;
constexpr float kAirportViewDistance = 10000;
constexpr int kDetailLayer = 11;
constexpr float kDetailViewDistance = 3000;

// Changes the name in place and tells whether the mark was there: "air_grob_f" becomes "air_grob"
// and gives true.
bool TakeCargoMark(std::string& name) {
  if (!name.ends_with(kCargoMark)) return false;
  name = ReplaceAll(name, kCargoMark, "");
  return true;
}

// Each aircraft remembers its own livery; one that has none stored gets index 0.
int StoredLivery(const std::string& aircraft) {
  return Preferences::GetInt("MENU_FREE_FLIGHT_LAST_LIVERY_OF_" + aircraft, 0);
}

/// Empty unless the resource exists and its root has the component.
Asset<Template> LoadTemplateOf(std::string_view component, const std::string& name) {
  Asset<Template> source = Resources::Load<Template>(name);
  return source && source->FieldsOf(component).IsMap() ? source : nullptr;
}

}  // namespace

// Sets the flight up in order of dependence: scene, choices, aircraft and city, load, HUD,
// weather. An aircraft assigned beforehand skips the choices and the multiplayer room. On failure
// the menu is loaded and sessionStarted_ stays false, which holds back OnStart and the handler of
// the loaded airports.
void GameManager::OnCreate() {
  PrepareScene();
  const bool preset = aircraft != nullptr;
  Choices choices;
  // ReadChoices has to come first, since it fills in the aircraft and city names that
  // LoadAircraftAndCity loads by.
  if (!preset && !(ReadChoices(choices) && LoadAircraftAndCity(choices))) return KVTools::LoadScene("MenuScene");

  AircraftTransform = aircraft->Owner();
  MainCamTransform = Camera::Main()->Owner();
  // This makes the aircraft's facade, so every subscription to that comes later.
  aircraft->StartCustom(true);
  if (!preset) {
    JoinRoom(choices);
    aircraft->instrumentsManager->aircraftDestroyed.Subscribe(this, &GameManager::OnAircraftDestroyed);
  }
  ApplyLoad();
  aircraftUI->AwakeCustom(this);
  joystickUI->StartCustom(this);
  AddCameras();
  if (rainManager) rainManager->UpdateComponents();
  sky = Scene::Find<Sky>();
  // A mission does not take the menu's weather, wind and date.
  if (gameMode != "MISSION") ApplyConditions();
  aircraftUI->initCameraButton(this);
  SetAircraftVolumes(1);
  Preferences::SetInt("ACHIEVMENT_" + airplaneName, 1);
  StartRoutine(AdjustVolumes());
  sessionStarted_ = true;
}

void GameManager::OnStart() {
  if (!sessionStarted_) return;
  Application::LowMemory().Subscribe(this, &GameManager::OnLowMemory);
  if (gameMode == "FREEFLIGHT" && ControllerType() == ControllerTypes::Accelerometer) {
    Fadeout::OnFadeDone().Subscribe(this, &GameManager::OnFadeDoneShowCalibrate);
  }
  Fadeout::OnFadeDone().Subscribe(this, &GameManager::RestoreAirplaneMovement);
}

void GameManager::OnFadeDoneShowCalibrate() {
  // Runs once: without this, each later fade would open the calibration again.
  Fadeout::OnFadeDone().Unsubscribe(this, &GameManager::OnFadeDoneShowCalibrate);
  ShowCalibrateScreen();
}

void GameManager::RestoreAirplaneMovement() {
  // Also runs once, so that a later fade cannot release a brake that the player has set.
  Fadeout::OnFadeDone().Unsubscribe(this, &GameManager::RestoreAirplaneMovement);
  aircraftUI->onBrakePress(false);
}

void GameManager::ShowCalibrateScreen() {
  auto* steering = Scene::Find<HUDControllerType>(Search::All);
  if (!steering) return;
  steering->hudManager->onPausePress();
  steering->calibrateClicked();
}

void GameManager::PrepareScene() {
  if (fadeOut) fadeOut->Owner()->SetActive(true);
  instance = this;
  if (!aircraftUI) aircraftUI = Scene::Find<HUDManager>(Search::All);
  if (!joystickUI) joystickUI = Scene::Find<HUDJoystick>(Search::All);
  // Subscribed before LoadAircraftAndCity asks for the city, so that neither event can be raised
  // unheard.
  cityAssetLoader->AirportsLoaded.Subscribe(this, &GameManager::CityAssetLoader_AirportsLoaded);
  cityAssetLoader->NearbyTerrainsLoaded.Subscribe(this, &GameManager::CityAssetLoader_NearbyTerrainsLoaded);
  if (auto* layout = Scene::Find<HUDChangeMobilePC>(Search::All)) layout->configureHudOnPc();
  ConfigureMessageBox();
  // Listeners and offset start afresh for each flight. If JETMAN_HACK_FIX stayed true,
  // SetWorldOffset would ignore even the first call for a jetman.
  OnWorldOffsetChanged.Clear();
  worldOffset = {};
  JETMAN_HACK_FIX = false;
  FuelBarController::IsInGame = true;
  rainManager = Scene::Find<RainManager>(Search::All);
  // This flight's first autosave would overwrite what an earlier one left uncredited.
  MergePendingFlightHours();

  const Ref<Camera> camera = Camera::Main();
  camera->farClipPlane = kViewDistance;
  camera->layerCullDistances[kAirportLayer] = kAirportViewDistance;
  camera->layerCullDistances[kDetailLayer] = kDetailViewDistance;
  aircraftUI->instantiatedLandingHelperWorld = Instantiate(aircraftUI->LandingHelperWorld);
}

void GameManager::ConfigureMessageBox() {
  chatBox = aircraftUI->chatBox;
  chatBox->OnShown.Subscribe(this, [] {
    HideMinimap();
    SetMinimapLockedState(true);
  });
  // Hiding the box only lifts the lock; the minimap is not shown again from here.
  chatBox->OnHidden.Subscribe(this, [] { SetMinimapLockedState(false); });
}

// Fills in the game mode, the aircraft, the city and the cargo flags. It fails only when the
// mission's template cannot be loaded, as free flight has a default for each missing preference.
bool GameManager::ReadChoices(Choices& choices) {
  gameMode = Preferences::GetString("GAME_MODE", "FREEFLIGHT");
  if (gameMode == "MISSION") {
    missionPrefabName = Preferences::GetString("MISSION_SELECTED_PREFAB", "");
    missionPrefab = LoadTemplateOf("Mission", "Missions/" + missionPrefabName);
    if (!missionPrefab) {
      LogError("Mission not loaded: {}", missionPrefabName);
      return false;
    }
    scenarioName = missionPrefab->FieldsOf("Mission")["city"].AsText();
    airplaneName = Preferences::GetString("MISSION_AIRCRAFT", "");
    // Takes the mark off before the shared call below, which then finds none. So isCargo speaks
    // for missions and endsWithCargoMark for the other modes.
    choices.isCargo = TakeCargoMark(airplaneName);
  } else {
    scenarioName = Preferences::GetString("FREEFLIGHT_CITY", "saintmartin");
    airplaneName = Preferences::GetString("MENU_FREE_FLIGHT_LAST_AIRCRAFT_SELECTED", "air_grob");
  }
  choices.endsWithCargoMark = TakeCargoMark(airplaneName);
  return true;
}

// Needs the names from ReadChoices. When the city fails to load, the aircraft has already been
// created and listed, and the caller leaves for the menu.
bool GameManager::LoadAircraftAndCity(Choices& choices) {
  airplane = Instantiate(LoadTemplateOf("KVAircraft", airplaneName));
  if (!airplane) {
    LogError("Aircraft not loaded: {}", airplaneName);
    return false;
  }
  aircraft = airplane->Get<KVAircraft>();
  // Physics must not move the aircraft while there is no ground under it;
  // CityAssetLoader_AirportsLoaded lets it go once it has been placed.
  aircraft->aircraftRigidBody->SetKinematic(true);
  allAircraftsOnScene.push_back(aircraft);

  TerrainTransform = cityAssetLoader->LoadCity(scenarioName);
  if (!TerrainTransform) {
    LogError("Scenario not loaded: {}", scenarioName);
    return false;
  }
  TerrainTransform->SetName(scenarioName);
  for (const Object* child : TerrainTransform->Children()) {
    // Since assign replaces the list, the last matching child counts if there are several.
    if (Contains(child->Name(), "_airports")) airportList.assign(child->Children().begin(), child->Children().end());
  }
  // Not fatal: the flight goes on with an empty list.
  if (airportList.empty()) LogError("airport list not found!");

  // The mark was cut from airplaneName, so it is put back for the key here: an aircraft with the
  // mark and the same one without it keep separate liveries.
  choices.livery = gameMode == "MISSION" ? GetMissionLivery(choices.isCargo, aircraft)
                                         : StoredLivery(airplaneName + (choices.endsWithCargoMark ? "_f" : ""));
  aircraft->aircraftConfig.LoadTexture(choices.livery, true, true, aircraft->isHelicopter);
  // Until the opening fade has ended.
  aircraftUI->onBrakePress(true);
  return true;
}

// Gives the index of the first cargo livery if the mission asks for cargo: with flags no, no, yes
// that is 2. If the aircraft has no such livery, or none is asked for, the player's stored one is
// used.
int GameManager::GetMissionLivery(bool isCargo, const KVAircraft* missionAircraft) const {
  const auto& liveries = missionAircraft->aircraftConfig.liveryList;
  const auto cargo = std::ranges::find_if(liveries, [](const auto& livery) { return livery.cargo; });
  return isCargo && cargo != liveries.end() ? static_cast<int>(cargo - liveries.begin()) : StoredLivery(airplaneName);
}

void GameManager::JoinRoom(const Choices& choices) {
  // Outside multiplayer there is no room to join, and the flight is set up without a player
  // object.
  if (!MultiplayerPlayButton::IsMultiplayerGame) return;
  multiplayerPlayerObj = multiplayerManager->Initialize("MultiplayerPlayerPrefab");
  if (!multiplayerPlayerObj) return;
  multiplayerPlayerObj->Get<PlayerMutiplayerController>()->Initialize(airplaneName, choices.livery, airplane, aircraft);
}

void GameManager::ApplyLoad() {
  KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  // The menu holds a fraction of the tank: 0.5 with a capacity of 200 sets 100. Aircraft without a
  // fuel manager are passed over.
  if (aircraft->fuelManager) instruments.SetFuel(MenuConfigs.Fuel * aircraft->fuelManager->maxCapacity);
  const Vec2 mass = instruments.GetMinMaxWeightKG_RigidBody();
  // Payload runs from the least mass to the most: 0.4 between 1000 and 1500 kg gives 1200 kg.
  // Nothing is clamped here, so a payload outside 0..1 would go past these limits.
  instruments.SetWeightKG(LerpUnclamped(mass.x, mass.y, MenuConfigs.Payload));
}

void GameManager::ApplyConditions() {
  if (!sky) return;
  if (auto* weather = sky->Get<WeatherManager>()) weather->Preset = MenuConfigs.WeatherPreset;
  if (auto* wind = sky->Get<SkyAnimation>()) {
    wind->windDegrees = MenuConfigs.windDegrees;
    wind->windSpeed = MenuConfigs.windSpeed;
  }
  // These getters give ten o'clock and today's date as long as no sky value has been set in the
  // menu.
  sky->cycle.hour = MenuConfigs.SkyHour();
  sky->cycle.day = MenuConfigs.SkyDay();
  sky->cycle.month = MenuConfigs.SkyMonth();
  sky->cycle.year = MenuConfigs.SkyYear();
}

// Hides the noise of everything starting at once.
Routine GameManager::AdjustVolumes() {
  AudioListener::SetVolume(0);
  // The rest of this frame passes first, so that whatever starts in it is already muted when the
  // wait begins.
  co_await EndOfFrame();
  co_await Seconds(1);
  // Goes to full volume, not back to whatever was set before.
  AudioListener::SetVolume(1);
}

// Puts the aircraft on the ground, and only then hands it to the instruments, the minimap and the
// bots. Physics is released after the placing, or the aircraft would start to fall from wherever
// it was created.
void GameManager::CityAssetLoader_AirportsLoaded() {
  cityAssetLoader->AirportsLoaded.Unsubscribe(this);
  // The session is tested first, so that an event during a failed or unfinished setup does not use
  // up loadedFirstTime.
  if (!sessionStarted_ || std::exchange(loadedFirstTime, true)) return;
  gameMode == "MISSION" ? StartMission() : PlaceOnSpawnPoint();
  BOEINGAltSpeed::AircraftOnScene(aircraft);
  aircraftUI->minimap->AwakeCustom(airportList);
  if (botsManager) botsManager->StartCustom();
  aircraft->aircraftRigidBody->SetKinematic(false);
  // Comes last because the terrain nearest to the camera is streamed first, and PlaceOnSpawnPoint
  // has just moved the camera to the aircraft.
  cityAssetLoader->StartLoadingTerrains();
}

// Creates the mission under the city, so that it moves along when SetWorldOffset shifts the
// terrain.
void GameManager::StartMission() {
  Object* mission = Instantiate(missionPrefab, TerrainTransform);
  mission->SetName(missionPrefabName);
  mission->Get<Mission>()->StartCustom();
  if (ControllerType() != ControllerTypes::Accelerometer) return;
  constexpr float kCameraLift = 1000;
  MainCamTransform->SetPosition(MainCamTransform->Position() + kUp * kCameraLift);
  // A mission opens the calibration at once, whereas free flight waits for the end of the fade, as
  // subscribed in OnStart.
  ShowCalibrateScreen();
}

// The fade is enabled only when the terrain around the aircraft is there. The handlers that
// OnStart put on OnFadeDone, among them the release of the brake, wait for its end.
void GameManager::CityAssetLoader_NearbyTerrainsLoaded() {
  cityAssetLoader->NearbyTerrainsLoaded.Unsubscribe(this);
  if (fadeOut) fadeOut->SetEnabled(true);
  sceneLoadCompleted = true;
}

}  // namespace kv
