#pragma once

#include "engine/scene/component.h"

namespace kv {

class AudioSource;

/// The sounds of the menus, and the click of every button in the game.
class MenuAudioManager : public Component {
 public:
  static inline Ref<MenuAudioManager> instance;
  /// Each 0..1; read from the options at creation.
  static inline float volumeMaster = 1;
  static inline float volumeSFX = 1;

  Ref<AudioSource> audioClick;

  /// Silent in a scene without a manager, in a scene's first moments, and right after another click.
  static void playClickSound();

  void Describe(Fields& fields) override { KV_FIELDS(audioClick); }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  float canPlayerTimer = 0;    ///< real s since the last click
  float timeFromBegining = 0;  ///< real s
};

}  // namespace kv
