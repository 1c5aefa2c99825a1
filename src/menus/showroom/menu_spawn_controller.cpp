/*
 * Loads one aircraft at a time for the menu and sets it, the camera, the lights and the shadow up
 * for the stand to be shown. LoadAircraft and LoadLivery only store a request; OnUpdate takes it
 * up, and StartLoadAircraft swaps the aircraft while the screen is covered. lastAircraftPosition
 * remembers the screen, so that ReloadAircraftPosition can put a new aircraft where the old one
 * was shown. aircraftLoaded is false throughout a load and keeps a second one from starting.
 */
#include "menus/showroom/menu_spawn_controller.h"

#include <algorithm>

#include "aircraft/aero/kv_control_surface.h"
#include "aircraft/aero/kv_wing.h"
#include "aircraft/engines/kv_engine.h"
#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/effects/blob_shadow_projector.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "framework/kv_tools.h"
#include "menus/conditions/menu_payload.h"
#include "menus/menu_audio_manager.h"
#include "menus/showroom/menu_camera_animation.h"
#include "menus/showroom/stand_scripts.h"
#include "services/kv_ads.h"
#include "session/game_manager.h"

namespace kv {
namespace {

// Kept in lastAircraftPosition and not to be mixed with Stand, where 1 is the hangar and 4 the
// weather stand.
enum Screen { kFlyingScreen, kWeatherScreen, kPayloadScreen };

// A whole fade lasts a third of a second.
constexpr float kFadeRate = 3;  // of the cover's alpha, per second
/// Every flying aircraft is scaled to this diagonal, so that one set of shots suits them all.
constexpr float kFlyingSize = 70;
/// How far behind their stand's origin the smallest aircraft are parked, m.
constexpr float kSmallAircraftSetback = 6.5f;

void HideBanner() { KVTools::Ads()->HideBanner(); }

std::string_view GroundLayerOf(int stand) {
  switch (stand) {
    case MenuSpawnController::kHangar: return "MENU_HANGAR";
    case MenuSpawnController::kApron: return "MENU_AIRPORT";
    case MenuSpawnController::kMilitary: return "MENU_WAR";
    default: return "MENU_ISLANDS";
  }
}

}  // namespace

// The lists must keep the order of kHangar, kApron and kMilitary, because
// SetAircraftPositionPayload counts up from kHangar to find the stand.
MenuSpawnController::MenuSpawnController()
    : familyPositionAtMenu{{{"trainer", "aerobatic", "airrace", "baron", "cezna172", "leerjet", "spaceshuttle",
                             "helicopterspecial", "helicoptercivil"},
                            {"antonov", "arbus320", "arbus380", "b747", "b757", "b777", "embrear170", "embrear190"},
                            {"modernfighters", "uavdrones", "ww1fighters", "ww2fighters", "helicoptermilitary"}}} {}

void MenuSpawnController::Describe(Fields& fields) {
  KV_REQUIRED(fadeOutImage, layersScenario, camerasTransforms, aircraftsTransforms, hangarDirectionalLight,
              sceneDirectionalLight);
  KV_FIELDS(cameraAnimation, cargoTransforms, menuPayload, familyPositionAtMenu);
  KV_OPERATIONS(SetAircraftPositionFlying, SetAircraftPositionWeather, SetAircraftPositionPayload, SetCargo,
                LoadAircraft, LoadLivery, ReloadTextures);
}

void MenuSpawnController::OnCreate() { fadeOutImage->color = kBlack; }

void MenuSpawnController::OnStart() {
  if (!cameraAnimation) cameraAnimation = Scene::Find<MenuCameraAnimation>();
  mainCamera = Camera::Main();
  HideBanner();
}

void MenuSpawnController::OnUpdate() {
  if (aircraft) aircraft->UpdateCustom(Time::Delta(), GameManager::WorldOffset());
  if (liveryLoaded && nextLiveryToLoad >= 0) StartLoadTexture(nextLiveryToLoad);
  // A name asked for during a load waits here until aircraftLoaded is true again; exchange empties
  // it, so that it is loaded once.
  if (aircraftLoaded && !nextAircraftToLoad.empty() && nextAircraftToLoad != lastAircraftLoaded) {
    lastLiveryLoaded = -1;
    StartRoutine(StartLoadAircraft(std::exchange(nextAircraftToLoad, {})));
  }
}

void MenuSpawnController::OnDestroy() { DestroyAircraft(); }

void MenuSpawnController::StartLoadTexture(int index) {
  selectedTextureIndex = index;
  nextLiveryToLoad = -1;
  if (index == lastLiveryLoaded || !aircraft) return;
  ReloadTextures();
  lastLiveryLoaded = index;
}

void MenuSpawnController::ReloadTextures() {
  if (aircraft) aircraft->aircraftConfig.LoadTexture(selectedTextureIndex, false, true, aircraft->isHelicopter);
}

// The name is passed by value because the routine outlives the call that starts it. A failed load
// still runs to the end, so the cover lifts on an empty stand and new requests are accepted.
Routine MenuSpawnController::StartLoadAircraft(std::string aircraftName) {
  if (!aircraftLoaded) co_return;
  HideBanner();
  aircraftLoaded = false;
  co_await FadeIn();
  // The black frame must be on the screen before the load holds the game up.
  co_await Seconds(2 * Time::Delta());
  co_await EndOfFrame();
  LoadAircraftFromFile(aircraftName);
  ReloadAircraftPosition();
  co_await Seconds(2 * Time::Delta());
  co_await FadeOut();
  aircraftLoaded = true;
  HideBanner();
}

Routine MenuSpawnController::FadeTo(float alpha) {
  // The exact comparison ends the loop because MoveTowards stops at its goal instead of passing
  // it. At 16 ms a frame, alpha changes by 0.048, so going from 0 to 1 takes 21 frames.
  while (fadeOutImage->color.a != alpha) {
    fadeOutImage->color.a = MoveTowards(fadeOutImage->color.a, alpha, kFadeRate * Time::Delta());
    co_await NextFrame();
  }
}

void MenuSpawnController::LoadAircraftFromFile(const std::string& aircraftName) {
  DestroyAircraft();
  // Its sounds, meshes and pictures are decoded on every core at once, rather than one by one as it is built.
  Resources::Store().Prefetch(aircraftName);
  Object* object = Instantiate(aircraftName);
  aircraft = object ? object->Get<KVAircraft>() : nullptr;
  if (!aircraft) {
    LogError("Aircraft is null: {}", aircraftName);
    if (object) DestroyNow(object);
    // The aircraft shown before is gone, so asking for it again must load it.
    lastAircraftLoaded.clear();
    aircraftSpawned.Raise(nullptr);
    return;
  }
  for (KVControlSurface* surface : aircraft->controlSurfaces) surface->visualModels.clear();
  // The template's own pose is saved before a stand moves the aircraft; each placing starts from
  // it, so moves from stand to stand do not add up.
  originalAircraftPosition = object->Position();
  originalAircraftRotation = object->Rotation();
  originalModelRotation = aircraft->airplane_model->Rotation();
  for (KVWing* wing : aircraft->wings) wing->evaluateStall = false;
  object->SetName(aircraftName);
  lastAircraftLoaded = aircraftName;

  aircraft->StartCustom(false);
  // A kinematic body is not moved by forces or gravity, so the aircraft keeps the pose its stand
  // gives it.
  aircraft->aircraftRigidBody->SetKinematic(true);
  if (MenuAudioManager::instance) MenuAudioManager::instance->UpdateAircraftVolume(aircraft);
  SetAircraftFlying(true);
  if (menuPayload) {
    menuPayload->aircraft = aircraft;
    menuPayload->ChangePayload();
  }
  object->Add<SwitchAircraftLightsAutomatic>()->StartCustom(aircraft);
  // A livery may have been put on the previous aircraft during the fade, so its index must not
  // count for this one.
  lastLiveryLoaded = -1;
  // Listeners run when the aircraft is set up, but before it is on its stand and while the cover
  // still hides it.
  aircraftSpawned.Raise(aircraft);
}

void MenuSpawnController::DestroyAircraft() {
  if (!aircraft) return;
  aircraft->aircraftConfig.ReleaseTextures();
  DestroyNow(aircraft->Owner());
  aircraft = nullptr;
  Resources::CollectGarbage();
}

void MenuSpawnController::SetAircraftFlying(bool flying) {
  using State = KVEngine::EngineStateEnum;
  if (!aircraft) return;
  KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  const auto& engines = instruments.GetEngines();
  const std::vector<State> states(engines.size(), flying ? State::RUNNING : State::OFF);
  // All engines get the first one's MaxRPM; the test for empty keeps engines[0] from being read
  // when there is none.
  const std::vector<float> speeds(engines.size(), flying && !engines.empty() ? engines[0]->MaxRPM : 0);
  instruments.SetAirplaneState(!flying, states, speeds, 0, !flying);
}

void MenuSpawnController::SetAircraftPositionFlying() {
  lastAircraftPosition = kFlyingScreen;
  SetAircraftPosition(kFlying);
}

void MenuSpawnController::SetAircraftPositionWeather() {
  lastAircraftPosition = kWeatherScreen;
  SetAircraftPosition(kWeather);
}

// For "b747" the first list has no match and stand goes from 1 to 2, which is kApron. An unknown
// family is logged and the aircraft is left where it is.
void MenuSpawnController::SetAircraftPositionPayload() {
  lastAircraftPosition = kPayloadScreen;
  currentFamilySelected = Preferences::GetString("MENU_FREE_FLIGHT_LAST_FAMILY_SELECTED", "trainer");
  int stand = kHangar;
  for (const auto& families : familyPositionAtMenu) {
    if (std::ranges::count(families, currentFamilySelected) > 0) return SetAircraftPosition(stand);
    ++stand;
  }
  LogError("FAMILY not found: {}", currentFamilySelected);
}

void MenuSpawnController::ReloadAircraftPosition() {
  if (lastAircraftPosition == kPayloadScreen) return SetAircraftPositionPayload();
  SetAircraftPosition(lastAircraftPosition == kWeatherScreen ? kWeather : kFlying);
}

void MenuSpawnController::SetAircraftPosition(int aircraftPosition) {
  HideBanner();
  if (!aircraft) return;
  // The shortest list sets the limit, so that the index suits all three: with 5, 5 and 4 entries,
  // kWeather (4) is refused. A negative index turns into a huge size_t and is refused too.
  const size_t stands = std::min({aircraftsTransforms.size(), camerasTransforms.size(), layersScenario.size()});
  if (static_cast<size_t>(aircraftPosition) >= stands) {
    LogError("POSICAO NAO ENCONTRADA");
  } else {
    aircraftPosition == kFlying ? PlaceInTheAir() : PlaceOnTheGround(aircraftPosition);
    SetAircraftFlying(aircraftPosition == kFlying);
    sceneChange.Raise(aircraftPosition == kHangar);
    mainCamera->cullingMask = layersScenario[static_cast<size_t>(aircraftPosition)];
  }
  cameraAnimation->actualTime = 0;
  cameraAnimation->SetTarget(aircraft->centerOfGravity->Owner(), aircraft->cockpit_model);
  CastShadowOn(aircraftPosition);
}

void MenuSpawnController::PlaceInTheAir() {
  cameraAnimation->isPaused = false;
  mainCamera->nearClipPlane = 10;
  mainCamera->farClipPlane = 50000;
  // Coming straight from the hangar, its lamps must not stand in for the sun.
  hangarDirectionalLight->SetEnabled(false);
  sceneDirectionalLight->SetEnabled(true);

  const float size = Length(aircraft->airplaneSize);
  Vec3 angles = EulerAngles(originalAircraftRotation);
  angles.x -= EulerAngles(originalModelRotation).x;
  // A size of 30 m gives 1750, which is raised to 2000 and ends as 2500 m; from 60 m on the height
  // is 4375 m.
  aircraft->Owner()->SetPose(kUp * (Clamp(size / 60 * 3500, 2000, 3500) * 1.25f), Euler(angles));
  // A 35 m aircraft is doubled and a 140 m one halved; the size must not be 0.
  aircraft->Owner()->SetLocalScale(Vec3(kFlyingSize / size));
  // Needs isPaused cleared and the aircraft in place, as StartNextCamera does nothing while paused
  // and reads the target's height.
  if (std::exchange(switchCamera, false)) cameraAnimation->StartNextCamera();
}

void MenuSpawnController::PlaceOnTheGround(int stand) {
  switchCamera = true;
  hangarDirectionalLight->SetEnabled(stand == kHangar);
  sceneDirectionalLight->SetEnabled(stand != kHangar);
  cameraAnimation->isPaused = true;
  mainCamera->nearClipPlane = 1;
  mainCamera->farClipPlane = 20000;
  mainCamera->fieldOfView = 50;

  Object& place = *aircraftsTransforms[static_cast<size_t>(stand)];
  const bool small = currentFamilySelected == "aerobatic" || currentFamilySelected == "airrace";
  const Vec3 spot = place.Position() - place.Forward() * (small ? kSmallAircraftSetback : 0);
  // A template has its origin in the fuselage and is level; its stance puts it on its wheels.
  const Quat stance = Euler(aircraft->groundAngle.x, 0, aircraft->groundAngle.z);
  // Undoes the scale that PlaceInTheAir set.
  aircraft->Owner()->SetLocalScale(Vec3(1));
  // The rotations apply from right to left: the stance, then the template's rotation, then the
  // stand's heading.
  aircraft->Owner()->SetPose(spot + originalAircraftPosition + kUp * aircraft->groundPosition.y,
                             place.Rotation() * originalAircraftRotation * stance);

  for (StandFitting* fitting : place.GetAllInChildren<StandFitting>())
    fitting->Fit(spot, Length(aircraft->airplaneSize));
  const Object& view = *camerasTransforms[static_cast<size_t>(stand)];
  mainCamera->Owner()->SetPose(view.Position(), view.Rotation());
  Graphics::SetShadowDistance(2 * Distance(view.Position(), spot));
}

// The mask is set even for an aircraft with no shadow. Helicopters show the quad, except over the
// islands, and for other aircraft the projector is switched on.
void MenuSpawnController::CastShadowOn(int stand) {
  const std::string_view ground = GroundLayerOf(stand);
  aircraft->instrumentsManager->terrainMask = LayerMask::Of({ground});
  if (!aircraft->shadowTransform) return;
  if (auto* quad = aircraft->shadowTransform->Get<MeshRenderer>()) {
    quad->SetEnabled(aircraft->isHelicopter && ground != "MENU_ISLANDS");
  }
  if (auto* projector = aircraft->shadowTransform->Get<BlobShadowProjector>()) {
    if (!aircraft->isHelicopter) projector->SetEnabled(true);
    projector->rayLayer = Layers::Find(ground);
  }
}

void MenuSpawnController::SetCargo(float percent) {
  for (const Object* cargo : cargoTransforms) {
    if (!cargo) continue;
    // With 5 items, 0.5 gives 2.5 and shows items 0, 1 and 2, so a part of an item counts as a
    // whole one; 0 shows none.
    const float loaded = static_cast<float>(cargo->ChildCount()) * percent;
    for (int index = 0; index < cargo->ChildCount(); ++index)
      cargo->Child(index)->SetActive(loaded > static_cast<float>(index));
  }
}

}  // namespace kv
