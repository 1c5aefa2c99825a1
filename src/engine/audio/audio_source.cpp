/*
 * Turns calls on a source into entries of its list of playbacks, which the audio system then moves
 * along and drops as they end. At most one entry is not a one-shot, and `Position` and `Seek` work
 * on that one. New sounds go through `Begin`, which also makes the system watch the source.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace kv {
namespace {

std::uint64_t NewPlaybackId() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

void AudioSource::Play() {
  std::erase_if(playbacks_, [](const Playback& playback) { return !playback.isOneShot; });
  Begin(clip, false, 1);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& shot, float volumeScale) { Begin(shot, true, volumeScale); }

void AudioSource::Stop() {
  playbacks_.clear();
  paused_ = false;
}

float AudioSource::Position() const {
  const auto main = std::ranges::find(playbacks_, false, &Playback::isOneShot);
  return main == playbacks_.end() ? 0 : static_cast<float>(main->position);
}

void AudioSource::Seek(float seconds) {
  const auto main = std::ranges::find(playbacks_, false, &Playback::isOneShot);
  if (main == playbacks_.end() || !std::isfinite(seconds)) return;
  main->position = Clamp(seconds, 0, main->clip->Length());
  main->id = NewPlaybackId();
}

void AudioSource::Describe(Fields& fields) {
  KV_FIELDS(clip, volume, pitch, loop, playOnAwake, spatial, minDistance, maxDistance, ignoreListenerPause);
  KV_OPERATIONS(Play, Stop);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Begin(const Asset<AudioClip>& sound, bool isOneShot, float volumeScale) {
  // By now `Play` has dropped the old main sound, so a refused start leaves the source without
  // one.
  if (!sound || sound->samples.empty() || !IsEnabled() || !Owner()->IsActive()) return;
  // A new sound also lets paused ones go on.
  paused_ = false;
  playbacks_.push_back({sound, isOneShot, volumeScale, 0, NewPlaybackId()});
  AudioSystem::Watch(this);
}

}  // namespace kv
