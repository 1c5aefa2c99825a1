/*
 * Draws a clip for each start and keeps a sound quiet while the listener is on the other side of
 * the canopy.
 */
#include "aircraft/presentation/sound/kv_sound.h"

#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "engine/core/random.h"

namespace kv {

void KVSound::Stop() {
  if (audioSource) audioSource->Stop();
}

void KVSound::Describe(Fields& fields) {
  KV_REQUIRED(audioSource);
  KV_FIELDS(audioClips, volumeCurve, pitchCurve, insideCockpitSound);
}

void KVSound::OnLoaded(Loader& loader) const {
  if (audioClips.empty()) loader.Fail("a sound needs at least one clip in \"audioClips\"");
}

void KVSound::PlayRandomClip() {
  if (!audioSource || audioClips.empty()) return;
  audioSource->clip = audioClips[Random::Integer(0, static_cast<int>(audioClips.size()))];
  audioSource->Play();
}

// Only the volume changes and the clip runs on, so after a change of view the caller's next update
// makes it heard again mid-clip.
bool KVSound::MuteUnlessHeard() {
  if (!IsPlaying()) return false;
  if (insideCockpitSound == KVAircraftSoundManager::isInsideCockpit) return true;
  audioSource->volume = 0;
  return false;
}

}  // namespace kv
