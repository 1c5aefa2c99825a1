#pragma once

#include "engine/audio/audio_source.h"

namespace kv {

/// The sounds of the menus, and the click of every button in the game.
class MenuAudioManager : public Component {
 public:
  static inline Ref<MenuAudioManager> instance;

  Ref<AudioSource> audioClick;

  /// Silent in a scene without a manager.
  static void playClickSound() {
    if (instance && instance->audioClick) instance->audioClick->Play();
  }

  void Describe(Fields& fields) override { KV_FIELDS(audioClick); }
  void OnCreate() override { instance = this; }
};

}  // namespace kv
