#pragma once

#include "engine/scene/component.h"

namespace kv {

/// The ears, usually on a camera. Of several, the one enabled last hears; with none, distance and direction don't
/// count.
class AudioListener : public Component {
 public:
  /// Null when none is enabled.
  static AudioListener* Current();

  /// The volume of everything, 0..1.
  static float Volume();
  static void SetVolume(float volume);
  /// Sources hold their place while the listener is paused, unless they ignore it.
  static bool IsPaused();
  static void SetPaused(bool paused);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kv
