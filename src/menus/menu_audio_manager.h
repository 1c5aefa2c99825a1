#pragma once

#include "engine/scene/component.h"

namespace kv {

class AudioSource;
class KVAircraft;

/// The sounds of the menus, and the click of every button in the game.
class MenuAudioManager : public Component {
 public:
  static inline Ref<MenuAudioManager> instance;
  /// Each 0..1; read from the options at creation.
  static inline float volumeMaster = 1;
  static inline float volumeMusic = 1;
  static inline float volumeSFX = 1;
  static inline bool updateMusicVolume = false;

  Ref<AudioSource> audioMenuMusic, audioChime, audioClick;
  /// The showroom's, whose volume follows the options.
  Ref<KVAircraft> aircraft;

  /// Silent in a scene without a manager, in a scene's first moments, and right after another click.
  static void playClickSound();
  /// The stored volume of one of the "OPTIONS_VOLUME_" keys, held to 0..1.
  static float StoredVolume(std::string_view key);
  /// Null keeps the aircraft that is known.
  void UpdateAircraftVolume(KVAircraft* newAircraft);

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void ApplyVolumes();

  float time = 0;              ///< real s since the last chime
  float nextTimeToPlay = 110;  ///< real s
  float canPlayerTimer = 0;    ///< real s since the last click
  float timeFromBegining = 0;  ///< real s
};

/// Gives a button that has no code of its own the click.
class StaticAudioClick : public Component {
 public:
  static void onClick() { MenuAudioManager::playClickSound(); }

  void Describe(Fields& fields) override { KV_OPERATIONS(onClick); }
  void OnCreate() override;
};

}  // namespace kv
