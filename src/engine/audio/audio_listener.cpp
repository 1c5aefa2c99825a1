/*
 * Keeps the enabled listeners in the order they were enabled, beside a volume and a pause shared
 * by all.
 */
#include "engine/audio/audio_listener.h"

#include <vector>

namespace kv {
namespace {

std::vector<AudioListener*> enabledListeners;
float masterVolume = 1;
bool listenerPaused = false;

}  // namespace

AudioListener* AudioListener::Current() { return enabledListeners.empty() ? nullptr : enabledListeners.back(); }

float AudioListener::Volume() { return masterVolume; }
void AudioListener::SetVolume(float volume) { masterVolume = Clamp01(volume); }
bool AudioListener::IsPaused() { return listenerPaused; }
void AudioListener::SetPaused(bool paused) { listenerPaused = paused; }

void AudioListener::OnEnable() { enabledListeners.push_back(this); }
// Removes it from wherever it stands; if it was the current one, the listener enabled before it
// takes over.
void AudioListener::OnDisable() { std::erase(enabledListeners, this); }

}  // namespace kv
