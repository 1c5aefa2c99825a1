/*
 * Loads the stored volumes, units and steering into the options panel, and stores and applies each
 * change. Initialize runs once, from StartCustom or OnStart, whichever comes first. Option buttons
 * report to the panel, which sets both halves of the pair so that one is on. Volume sliders go
 * through TakeVolume, which updates one member and then passes all three on to the audio side. The
 * steering choice reaches the HUD if there is one.
 */
#include "menus/options/menu_game_options.h"

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/remap_screen.h"
#include "engine/ui/slider.h"
#include "framework/kv_links.h"
#include "hud/controls/hud_controller_type.h"
#include "menus/menu_audio_manager.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr std::string_view kMasterKey = "OPTIONS_VOLUME_MASTER";
constexpr std::string_view kMusicKey = "OPTIONS_VOLUME_MUSIC";
constexpr std::string_view kEffectsKey = "OPTIONS_VOLUME_SFX";
constexpr std::string_view kControllerKey = "OPTIONS_CONTROLLER";

// Tilt is the default when nothing is stored; any text other than "ACCELEROMETER" means the
// joystick.
bool StoredTiltSteering() { return Preferences::GetString(kControllerKey, "ACCELEROMETER") == "ACCELEROMETER"; }

}  // namespace

void ToggleMenuOptions::Describe(Fields& fields) {
  KV_REQUIRED(selected);
  KV_FIELDS(background, isOn);
  KV_OPERATIONS(onClick);
}

void ToggleMenuOptions::setState(bool presentState) {
  isOn = presentState;
  selected->Owner()->SetActive(isOn);
}

void ToggleMenuOptions::onClick() {
  // Clicking the option that is already on leaves it on; switching off its partner is left to the
  // panel.
  setState(true);
  menuGameOptions->onToggleOptionSelection(this);
}

void MenuGameOptions::Describe(Fields& fields) {
  KV_REQUIRED(masterVolumeSlider, musicVolumeSlider, sfxVolumeSlider);
  KV_REQUIRED(metricToggle, imperialToggle, accelerometerToggle, joystickToggle);
  KV_OPERATIONS(SetMasterVolume, SetMusicVolume, SetSfxVolume, ControlsClicked);
  KV_OPERATIONS(PrivacyPolicyClicked, MoreGamesClicked, ContactUsClicked, RateUsClicked, BugReportClicked);
}

void MenuGameOptions::Initialize() {
  if (std::exchange(initialized, true)) return;
  // The sliders are set without notice because a callback would run TakeVolume, and so apply the
  // volumes while the later ones are still 0.
  masterVolumeSlider->SetValueWithoutNotify(volumeMaster = MenuAudioManager::StoredVolume(kMasterKey));
  musicVolumeSlider->SetValueWithoutNotify(volumeMusic = MenuAudioManager::StoredVolume(kMusicKey));
  sfxVolumeSlider->SetValueWithoutNotify(volumeSFX = MenuAudioManager::StoredVolume(kEffectsKey));
  for (ToggleMenuOptions* option : {metricToggle, imperialToggle, accelerometerToggle, joystickToggle}) {
    // onClick reports through this pointer, so it must be set before the first click.
    option->menuGameOptions = this;
  }
  // Stored choices take the same path as a click, so the units and the HUD are set along with the
  // buttons. The steering choice is thereby written back, even when it was only the default.
  onToggleOptionSelection(GameManager::MenuConfigs.IsImperial() ? imperialToggle : metricToggle);
  onToggleOptionSelection(StoredTiltSteering() ? accelerometerToggle : joystickToggle);
  ConfigAudioVolume();
}

void MenuGameOptions::OnEnable() {
  // The pause screen has a switch of its own for this.
  accelerometerToggle->setState(StoredTiltSteering());
  // Only the buttons change here; nothing is stored and the HUD is not told.
  joystickToggle->setState(!StoredTiltSteering());
}

void MenuGameOptions::onToggleOptionSelection(const ToggleMenuOptions* toggleOption) {
  // The option passed in selects the pair and the side: the joystick enters with tilt false, the
  // accelerometer with tilt true. An option of neither pair changes nothing.
  if (const bool tilt = toggleOption == accelerometerToggle.Get(); tilt || toggleOption == joystickToggle.Get()) {
    accelerometerToggle->setState(tilt);
    joystickToggle->setState(!tilt);
    Preferences::SetString(kControllerKey, tilt ? "ACCELEROMETER" : "JOYSTICK");
    // Where there is no HUD, the stored preference alone carries the choice.
    if (auto* hud = Scene::Find<HUDControllerType>(Search::All)) hud->onClickActivateAccelerometer(tilt);
  } else if (const bool metric = toggleOption == metricToggle.Get(); metric || toggleOption == imperialToggle.Get()) {
    metricToggle->setState(metric);
    imperialToggle->setState(!metric);
    setUnitOfMeasurement();
  }
}

void MenuGameOptions::setUnitOfMeasurement() const {
  using enum MenuConfiguration::MeasurementSystems;
  // Reads the button's state, so the metric pair must be set before this is called.
  GameManager::MenuConfigs.SetMesurementSystem(metricToggle->isOn ? Metric : Imperial);
}

void MenuGameOptions::TakeVolume(float& volume, const Slider& slider, std::string_view key) const {
  // The reference is to one of the panel's own members, so ConfigAudioVolume below already works
  // with the new value.
  volume = slider.Value();
  Preferences::SetFloat(key, volume);
  ConfigAudioVolume();
}

void MenuGameOptions::SetMasterVolume() { TakeVolume(volumeMaster, *masterVolumeSlider, kMasterKey); }
void MenuGameOptions::SetMusicVolume() { TakeVolume(volumeMusic, *musicVolumeSlider, kMusicKey); }
void MenuGameOptions::SetSfxVolume() { TakeVolume(volumeSFX, *sfxVolumeSlider, kEffectsKey); }

void MenuGameOptions::ConfigAudioVolume() const {
  // Aircraft count as effects: a master of 0.5 and effects of 0.8 give 0.4. The audio manager gets
  // the three volumes unmultiplied.
  GameManager::MaxAircraftVolume = volumeMaster * volumeSFX;
  MenuAudioManager::volumeMaster = volumeMaster;
  MenuAudioManager::volumeMusic = volumeMusic;
  MenuAudioManager::volumeSFX = volumeSFX;
  MenuAudioManager::updateMusicVolume = true;
  // The values above are static and are kept even while no manager exists; only this update needs
  // the instance.
  if (MenuAudioManager::instance) MenuAudioManager::instance->UpdateAircraftVolume(nullptr);
}

void MenuGameOptions::PrivacyPolicyClicked() { KVMoreGames::OpenPrivacyPolicy(); }
void MenuGameOptions::MoreGamesClicked() { KVMoreGames::ShowMoreGames(); }
void MenuGameOptions::ContactUsClicked() { KVRateApp::SendEmail("[REVIEW] "); }
void MenuGameOptions::RateUsClicked() { KVRateApp::StartRateApp(); }
void MenuGameOptions::BugReportClicked() { KVRateApp::SendBugReport(); }
void MenuGameOptions::ControlsClicked() { RemapScreen::Open(); }

void MenuChangeMobilePC::OnCreate() {
  // Both follow the same test, so exactly one of the two is switched on.
  optionControllerTypeMobile->SetActive(!GameManager::IsPCBuild());
  optionControllerTypePC->SetActive(GameManager::IsPCBuild());
}

}  // namespace kv
