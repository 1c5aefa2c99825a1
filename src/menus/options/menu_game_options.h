#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;
class MenuGameOptions;
class Slider;

/// One of a pair of option buttons.
class ToggleMenuOptions : public Component {
 public:
  /// Shown while it is on.
  Ref<Image> selected;
  Ref<Image> background;
  bool isOn = false;
  Ref<MenuGameOptions> menuGameOptions;

  void setState(bool presentState);
  void onClick();

  void Describe(Fields& fields) override;
  void OnStart() override { setState(isOn); }
};

/// The options panel of the menu and of the pause screen. Every change is stored and takes effect at once.
class MenuGameOptions : public Component {
 public:
  Ref<Slider> masterVolumeSlider, musicVolumeSlider, sfxVolumeSlider;
  Ref<ToggleMenuOptions> metricToggle, imperialToggle, accelerometerToggle, joystickToggle;

  /// Applies the stored options while the panel is still closed.
  void StartCustom() { Initialize(); }
  void onToggleOptionSelection(const ToggleMenuOptions* toggleOption);
  void SetMasterVolume();
  void SetMusicVolume();
  void SetSfxVolume();
  void ConfigAudioVolume() const;
  void setUnitOfMeasurement() const;
  static void PrivacyPolicyClicked();
  static void MoreGamesClicked();
  static void ContactUsClicked();
  static void RateUsClicked();
  static void BugReportClicked();
  static void ControlsClicked();
  // There is one quality of picture.
  static void ConfigVideo() {}
  static void SetQualityAutomatic() {}
  static void SetVideoQuality() {}

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnStart() override { Initialize(); }

 private:
  void Initialize();
  void TakeVolume(float& volume, const Slider& slider, std::string_view key) const;

  float volumeMaster = 0;
  float volumeMusic = 0;
  float volumeSFX = 0;
  bool initialized = false;
};

/// Shows the steering options that suit the build.
class MenuChangeMobilePC : public Component {
 public:
  Ref<Object> optionControllerTypeMobile, optionControllerTypePC;

  void Describe(Fields& fields) override { KV_REQUIRED(optionControllerTypeMobile, optionControllerTypePC); }
  void OnCreate() override;
};

}  // namespace kv
