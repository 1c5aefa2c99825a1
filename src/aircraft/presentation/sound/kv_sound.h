#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/curve.h"

namespace kv {

/// What an aircraft's sounds share: clips for one source, heard on one side of the canopy.
class KVSound {
 public:
  Ref<AudioSource> audioSource;
  /// One is chosen at random at each start.
  std::vector<Asset<AudioClip>> audioClips;
  Curve volumeCurve;
  Curve pitchCurve;
  /// Heard only inside the cockpit, or else only outside.
  bool insideCockpitSound = false;
  bool hasCurve = false;

  bool IsPlaying() const { return audioSource && audioSource->IsPlaying(); }
  void Stop();

  void Describe(Fields& fields);
  void OnLoaded(Loader& loader) const;

 protected:
  void PlayRandomClip();
  /// Silences a sound that plays on the far side of the canopy. True when it plays on the listener's side.
  bool MuteUnlessHeard();
};

}  // namespace kv
