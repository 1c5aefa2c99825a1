#pragma once

#include <vector>

#include "aircraft/presentation/sound/kv_engine_sound.h"

namespace kv {

class KVEngine;

/// The sounds of one engine. The engine times its start and its shut-down by the seconds that these calls return.
class KVEngineSoundManager : public Component {
 public:
  using Group = std::vector<KVEngineSound>;

  Group combustionSounds;
  Group starterSounds;
  Group combustionStartSounds;
  Group shutDownSounds;
  Group jetWhineSounds;
  /// The starter turning an engine that has no fuel.
  Group nonCombustionSounds;
  /// When content leaves it out, the engine on this object or above it.
  Ref<KVEngine> engine;
  float rpmRatio = 0;
  float startupTime = 0;               ///< s
  float nonCombustionStartupTime = 0;  ///< s
  float combustionStartTime = 0;       ///< s
  float stopTime = 0;                  ///< s
  bool engineAudioOn = false;

  void StartCustom();
  void UpdateCustom(float volume);

  void PlayEngineSounds();
  float PlayStartSounds();
  float PlayCombustionStartSounds();
  float PlayShutdownSounds();
  void StopEngineSounds();

  void Describe(Fields& fields) override;

 private:
  float Fuel() const;
};

}  // namespace kv
