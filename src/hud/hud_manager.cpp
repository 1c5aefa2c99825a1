/*
 * Connects the HUD to the player's aircraft and carries the on-screen controls to it. AwakeCustom
 * takes the aircraft from the game manager, sets up the other HUD parts and subscribes to events;
 * OnDestroyCustom drops those subscriptions. In between, LateUpdateCustom runs each frame: it
 * writes the sliders and the brake to the input manager, then updates the reverser lever, the end
 * banner, the ruler and the camera. Where the autopilot holds a control, the slider gives way to
 * it.
 */
#include "hud/hud_manager.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/systems/kv_auto_pilot.h"
#include "engine/platform/preferences.h"
#include "engine/ui/slider.h"
#include "framework/kv_tools.h"
#include "hud/controls/hud_camera.h"
#include "hud/controls/hud_controller_type.h"
#include "hud/controls/hud_flap.h"
#include "hud/controls/hud_layout_manager.h"
#include "hud/controls/pushback_airplane.h"
#include "hud/drawers/hud_auto_pilot.h"
#include "hud/drawers/hud_engine.h"
#include "hud/drawers/hud_light.h"
#include "hud/hud_support.h"
#include "hud/instruments/hud_readouts.h"
#include "hud/messages/hud_input_blocker.h"
#include "hud/navigation/hud_ruller.h"
#include "hud/navigation/landing_helper.h"
#include "hud/navigation/landing_helper_world.h"
#include "hud/navigation/minimap.h"
#include "menus/menu_audio_manager.h"
#include "services/kv_ads.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv {
namespace {

using enum KVControllerSurface;

/// The reverser is offered below this much throttle.
constexpr float kIdleThrottle = 0.1f;

}  // namespace

void HUDManager::Describe(Fields& fields) {
  KV_REQUIRED(buttons, missionPauseBlockPanel, slideThrottle, slideRudder, slideTrim, slideReverso, sliderReverse);
  KV_REQUIRED(hudScreen, screenPause, screenEndMission, endBannerTemplate, layoutManager, hudHeaderInfo, hudRuller);
  KV_REQUIRED(chatBox, hudCamera, namesFade, hudEngines, hudLights, hudAutoPilot, LandingHelperWorld, landingHelper);
  KV_REQUIRED(ReviveAirplanePanel, TextRevive, fireMissileButton, pushback, minimap, topbarMenu, controllerType);
  KV_REQUIRED(hudGearState, buttonGearUp, buttonGearDown, flapManager, joystickChangedPainel, simulationSpeedText);
  KV_FIELDS(animationMaxTime);
  KV_OPERATIONS(onGearUpPress, onGearDownPress, onSpoilerPress, onBrakePress, ShowMinimap, HideMinimap);
  KV_OPERATIONS(onPausePress, onResume, ChangeSimulationSpeed);
  KV_OPERATIONS(SwitchDamageOilLeak, SwitchDamagePitonFailure, SwitchDamageEngineFire, SwitchDamageEngineDamage);
  KV_OPERATIONS(RestoreAirplane, GiveUp, ReturnToMenu, RestartGame, RestartMissionFromCheckPoint, PlayBestMoments);
}

void HUDManager::AwakeCustom(GameManager* gameManager) {
  // Comes first because the steps below, FitControlsToAircraft among them, work through aircraft_.
  aircraft_ = gameManager->aircraft;
  KVInstrumentsManager& instruments = *aircraft_->instrumentsManager;
  instruments.landingGearStateChanged.Subscribe(this, &HUDManager::checkGearState);
  if (!failureButtons.IsSet()) ResetFailureBtnRefs();
  const std::string steering = Preferences::GetString("OPTIONS_CONTROLLER", "");
  // With no stored choice the accelerometer steers.
  controllerType->onClickActivateAccelerometer(steering.empty() || steering == "ACCELEROMETER");
  hudAutoPilot->StartCustom(aircraft_);
  FitControlsToAircraft();

  hudHeaderInfo->aircraft = aircraft_;
  hudRuller->AwakeCustom(aircraft_, gameManager->airportList);
  // The kv:: is needed because this class has a member called LandingHelperWorld, which hides the
  // type of that name.
  landingHelperWorld = instantiatedLandingHelperWorld->Get<kv::LandingHelperWorld>();
  landingHelper->AwakeCustom();
  landingHelperWorld->initLandingHelper(aircraft_->Owner());
  landingHelper->StartCustom(aircraft_);
  // The drawer's switches are numbered by the engine's place in this list.
  hudEngines->initEngines(static_cast<int>(instruments.GetEngines().size()));
  hudLights->initLights();

  // Each subscription is made under this object, so one that is added here also needs its
  // Unsubscribe in OnDestroyCustom.
  instruments.aircraftDestroyed.Subscribe(this, &HUDManager::OnAircraftDestroyed);
  instruments.engineDamaged.Subscribe(this, &HUDManager::OnEngineDamaged);
  KVTools::Ads()->OnRewardedCompleted.Subscribe(this, &HUDManager::OnRewardedCompleted);

  inputBlocker = Get<HUDInputBlocker>();
  inputBlocker->CreateUiElementsList();
  // Either setting is enough to make the flight a mission, which shows the mission panels of the
  // pause screen.
  const bool mission = StoredGameMode() == "MISSION" || Preferences::GetString("GAME_MODE_TEST", "") == "MISSION";
  for (Object* panel : missionPauseBlockPanel) panel->SetActive(mission);
  flightHoursTotalBeforePlay = GameManager::FlightHours();
  pushback->StartCustom();
}

// Tells the layout manager what the aircraft has, then lets it close the gaps. The flags have to
// be set before layoutReorganize, which moves the controls at once. An empty list of spoilers or
// flap angles means that the aircraft has none, and the flap control is then given no angles.
void HUDManager::FitControlsToAircraft() {
  const KVInstrumentsManager& instruments = *aircraft_->instrumentsManager;
  StartGearOnUI();
  layoutManager->hasSpoiler = !instruments.GetSpoilers().empty();
  layoutManager->hasFlap = !instruments.GetFlapAngles().empty();
  if (layoutManager->hasFlap) flapManager->setFlapAngles(instruments.GetFlapAngles());
  layoutManager->layoutReorganize();
}

void HUDManager::initCameraButton(GameManager* gameManager) { hudCamera->initCameras(gameManager); }

void HUDManager::OnDestroyCustom() {
  // The aircraft or its instruments may go before the HUD does, in which case there is nothing
  // left to unsubscribe from.
  if (aircraft_ && aircraft_->instrumentsManager) {
    aircraft_->instrumentsManager->landingGearStateChanged.Unsubscribe(this);
    aircraft_->instrumentsManager->aircraftDestroyed.Unsubscribe(this);
    aircraft_->instrumentsManager->engineDamaged.Unsubscribe(this);
  }
  // Exists is asked first, so that Ads is not reached for when the tools are already gone.
  if (KVTools::Exists() && KVTools::Ads()) KVTools::Ads()->OnRewardedCompleted.Unsubscribe(this);
}

void HUDManager::LateUpdateCustom() {
  if (!aircraft_) return;
  // Runs before the reverser check below, so a lever that is zeroed there reaches the aircraft in
  // the next frame.
  WriteControls();
  const KVInstrumentsManager& instruments = *aircraft_->instrumentsManager;
  if (!instruments.GetEngines().empty() && instruments.GetEngines().front()->reverserAvailable) {
    // The lever shows only on the ground with the throttle below 0.1. At 0.05 it is offered, and
    // at 0.1 or after lift-off it goes.
    sliderReverse->SetActive(slideThrottle->Value() < kIdleThrottle && instruments.IsOnGround());
    // A lever that can't be seen can't be let go of.
    if (!sliderReverse->IsActiveSelf()) slideReverso->SetValue(0);
  }
  AdvanceEndBanner();
  hudRuller->LateUpdateCustom();
  CheckForPlayerAFK();
  CheckEscPressed();
  FollowCameraInput();
}

// Copies the HUD's controls to the aircraft, except those that the autopilot is moving. When
// external inputs are in use, write does nothing, so the sliders can't overrule them.
void HUDManager::WriteControls() {
  const auto write = [this](KVControllerSurface surface) {
    if (!gameIsUsingExternalInputs) aircraft_->inputManager->SetInput(surface, GetInput(surface), true);
  };
  const KVAutoPilot* autoPilot = aircraft_->autoPilot;
  if (autoPilot && autoPilot->MovesThrottle()) {
    // Here the value flows the other way: the slider follows the aircraft's throttle. When the
    // autopilot lets go, the slider already stands at the current throttle, and the engines don't
    // jump.
    slideThrottle->SetValue(aircraft_->Channel(THROTTLE));
  } else {
    write(THROTTLE);
  }
  if (!autoPilot || !autoPilot->MovesRudder()) write(RUDDER);
  // Trim is left alone while the altitude hold is on, even if the autopilot moves neither throttle
  // nor rudder.
  if (!autoPilot || !autoPilot->altitudeController.enabled) write(ELEVATOR_TRIM);
  write(REVERSER);
  // Written only while the button is held, so a released button sends no 0 from here.
  if (brakePressed) write(WHEEL_BRAKE);
}

void HUDManager::FollowCameraInput() {
  KVCameraManager* cameras = GameManager::instance ? GameManager::instance->cameraManager.Get() : nullptr;
  // A channel above 0 is a press. Without a camera manager the method leaves before the press is
  // cleared.
  if (!cameras || aircraft_->Channel(CAMERA_CHANGE) <= 0) return;
  // Nothing polls a wreck's channels, so a press that is left in one would repeat every frame.
  aircraft_->inputManager->SetInput(CAMERA_CHANGE, 0, false);
  cameras->ResetCameraView();
  // The key takes the button's way, so the airliner display follows the view and a cutscene keeps its camera.
  GameManager::instance->NextCamera();
  // Comes after NextCamera, so the button shows the view that is now active.
  hudCamera->ShowCamera(cameras->GetCameraActive());
}

// Gives the value a control has on the screen, whoever is flying. Both flap surfaces return the
// same slider's value, and a surface with no control here returns 0.
float HUDManager::GetInput(KVControllerSurface surface) const {
  switch (surface) {
    case RUDDER: return slideRudder->Value();
    case THROTTLE: return slideThrottle->Value();
    case REVERSER: return slideReverso->Value();
    case ELEVATOR_TRIM: return slideTrim->Value();
    case WHEEL_BRAKE: return brakePressed ? 1 : 0;
    case FLAP_OPEN:
    case FLAP_CLOSE: return flapManager->flapSlide->Value();
    default: return 0;
  }
}

void HUDManager::onSpoilerPress(bool spoilerOn) {
  MenuAudioManager::playClickSound();
  aircraft_->instrumentsManager->SetSpoilerState(spoilerOn);
}

void HUDManager::onBrakePress(bool isClicked) {
  MenuAudioManager::playClickSound();
  // Only remembers the press; WriteControls sends the brake in each frame until the button is let
  // go.
  brakePressed = isClicked;
}

// Flaps go to the instruments as the index of a position, not through WriteControls.
void HUDManager::setFlap(int index) { aircraft_->instrumentsManager->SetFlapPosition(index); }

void HUDManager::ShowMinimap() {
  if (LockMinimap) return;
  buttons->SetActive(false);
  // Switches the map's parent, so the panel around the map comes and goes with it. It is active
  // before ShowPlayer is called.
  minimap->Owner()->Parent()->SetActive(true);
  minimap->ShowPlayer();
}

void HUDManager::HideMinimap() {
  // Closing the map must not bring the buttons back over the pause or end screen, so they return
  // only when neither is up.
  buttons->SetActive(!isPaused && !screenEndMission->IsActiveSelf());
  minimap->Owner()->Parent()->SetActive(false);
}

}  // namespace kv
