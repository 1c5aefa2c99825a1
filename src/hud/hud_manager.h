#pragma once

#include "aircraft/engines/kv_engine_damage_manager.h"
#include "aircraft/gear/kv_landing_gear.h"
#include "aircraft/kv_input_manager.h"
#include "engine/scene/component.h"
#include "services/kv_wallet.h"

namespace kv {

class Button;
class GameManager;
class HUDAutoPilot;
class HUDCamera;
class HUDChatBox;
class HUDControllerType;
class HUDEngine;
class HUDFlap;
class HUDGearState;
class HUDHeaderInfo;
class HUDInputBlocker;
class HUDJoystickChanged;
class HUDLayoutManager;
class HUDLight;
class HUDNamesFade;
class HUDRuller;
class Image;
class KVAircraft;
class LandingHelper;
class LandingHelperWorld;
class Minimap;
class PushbackAirplane;
class Slider;
class Text;

/// The controller of the in-flight interface. The session drives it; it wires the widgets to the aircraft, writes the
/// on-screen controls into the input channels every frame, and runs the pause, crash and end-of-flight screens.
class HUDManager : public Component {
 public:
  using DamageType = KVEngineDamageManager::EngineDamageTypes;
  enum class GearButtonState { IDLE, PRESSED_UP, PRESSED_DOWN };

  /// One failure's switch on the pause screen.
  struct FailureButton {
    Ref<Button> button;
    Ref<Image> selectBkg;
    /// Shown while the failure is on.
    Ref<Object> selectOn;

    void SetInteractable(bool interactable) const;
  };
  struct FailureButtonRefs {
    FailureButton oilLeak, pistonFailure, engineFire, engineDamage;

    bool IsSet() const { return oilLeak.button && pistonFailure.button && engineFire.button && engineDamage.button; }
    /// Null for `None`.
    const FailureButton* Of(DamageType type) const;
  };

  Ref<HUDInputBlocker> inputBlocker;
  /// The flight controls, which give way to the pause screen, the map and the end screen.
  Ref<Object> buttons;
  /// Shown only in a mission.
  std::vector<Ref<Object>> missionPauseBlockPanel;
  FailureButtonRefs failureButtons;
  Ref<Slider> slideThrottle, slideRudder, slideTrim, slideReverso;
  Ref<Object> sliderReverse;
  Ref<Object> hudScreen, screenPause, screenEndMission;
  Asset<Template> endBannerTemplate;
  Ref<HUDLayoutManager> layoutManager;
  Ref<HUDHeaderInfo> hudHeaderInfo;
  Ref<HUDRuller> hudRuller;
  Ref<kv::LandingHelperWorld> landingHelperWorld;
  Ref<HUDChatBox> chatBox;
  Ref<HUDCamera> hudCamera;
  Ref<HUDNamesFade> namesFade;
  Ref<HUDEngine> hudEngines;
  Ref<HUDLight> hudLights;
  Ref<HUDAutoPilot> hudAutoPilot;
  /// The session instantiates it into `instantiatedLandingHelperWorld` before `AwakeCustom`.
  Asset<Template> LandingHelperWorld;
  Ref<Object> instantiatedLandingHelperWorld;
  Ref<LandingHelper> landingHelper;
  Ref<Object> ReviveAirplanePanel;
  Ref<Text> TextRevive;
  Ref<Button> fireMissileButton;
  Ref<PushbackAirplane> pushback;
  /// Its parent is the map's panel.
  Ref<Minimap> minimap;
  Ref<Object> topbarMenu;
  Ref<HUDControllerType> controllerType;
  Ref<HUDGearState> hudGearState;
  Ref<Button> buttonGearUp, buttonGearDown;
  Ref<HUDFlap> flapManager;
  Ref<HUDJoystickChanged> joystickChangedPainel;
  Ref<Text> simulationSpeedText;
  float animationMaxTime = 6;  ///< Of the end banner, real s.

  /// The last gear command was "up".
  bool gearFloorToInsidePlane = false;
  GearButtonState stateGearButton = GearButtonState::IDLE;
  float flightHoursTotalBeforePlay = 0;  ///< s
  /// While set, no control value is written.
  bool gameIsUsingExternalInputs = false;
  bool brakePressed = false;
  bool isPaused = false;
  bool animatingEndMission = false;
  float SavedTimeScaleToResumeGame = 1;
  bool LockMinimap = false;

  void Describe(Fields& fields) override;

  void AwakeCustom(GameManager* gameManager);
  void initCameraButton(GameManager* gameManager);
  void LateUpdateCustom();
  void OnDestroyCustom();

  /// The value of the HUD's own control for a channel.
  float GetInput(KVControllerSurface surface) const;
  void SetFailureButtonInteractable(DamageType damageType, bool interactable);

  void onGearUpPress();
  void onGearDownPress();
  void onSpoilerPress(bool spoilerOn);
  /// The only operation that may be called before `AwakeCustom`.
  void onBrakePress(bool isClicked);
  void setFlap(int index);
  void ShowMinimap();
  void HideMinimap();

  void onPausePress();
  void onResume();
  void ChangeSimulationSpeed(Slider* slider);
  void SwitchDamageOilLeak() { SwitchFailure(DamageType::OilLeak); }
  void SwitchDamagePitonFailure() { SwitchFailure(DamageType::PistonFailure); }
  void SwitchDamageEngineFire() { SwitchFailure(DamageType::Fire); }
  void SwitchDamageEngineDamage() { SwitchFailure(DamageType::Damage); }

  void onMissionCompleteSuccessfull() { startEndMission(true); }
  void onMissionFail() { startEndMission(false); }
  void RestoreAirplane();
  void GiveUp();
  void ReturnToMenu();
  void RestartGame();
  void RestartMissionFromCheckPoint();
  void PlayBestMoments();

 private:
  void ResetFailureBtnRefs();
  void SwitchFailure(DamageType type);
  void OnEngineDamaged(DamageType type, int engineIndex, bool on);
  void FitControlsToAircraft();
  void WriteControls();
  void FollowCameraInput();

  void StartGearOnUI();
  void checkGearState(KVLandingGear::KVLandingGearState gearState, int gearIndex);
  void checkGearStatesToUpdateButton();

  void CheckForPlayerAFK();
  void CheckEscPressed();
  bool ControllersChanged();
  void ShowPauseScreen(bool show);
  /// The end screen or the banner before it is up.
  bool HasFlightEnded() const;

  void OnAircraftDestroyed(bool state);
  Routine AfterCrash();
  void OnRewardedCompleted(KVCurrencyName currency, float quantity);
  void startEndMission(bool success);
  void AdvanceEndBanner();
  void openScreenCongratulations() { OpenEndScreen(true); }
  void openScreenMissionFail() { OpenEndScreen(false); }
  void OpenEndScreen(bool success);
  void LeaveFor(std::string_view scene);

  Ref<KVAircraft> aircraft_;
  std::vector<Ref<KVLandingGear>> lstGears;
  /// The gear lamps were started.
  bool InitializedGear = false;
  int fixedGearCount = 0;

  std::vector<std::string> oldNames;
  float timeToCheckJoystick = 0;  ///< s since the start
  float TimeToCheckAfk = 0;       ///< s
  float TimerIfAFK = 0;           ///< s
  bool IsAFK = false;

  /// Between a crash and the revive offer, in game time.
  Wait wait5 = Seconds(5);
  Ref<Object> animationInstantiated;
  float timeAnimaton = 0;  ///< real s
  bool animationOfSuccess = false;
};

}  // namespace kv
