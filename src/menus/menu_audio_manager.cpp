#include "menus/menu_audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"

namespace kv {
namespace {

constexpr float kQuietStartSeconds = 3;
constexpr float kClickGapSeconds = 0.2f;
constexpr float kLowestClickPitch = 0.8f;
constexpr float kClickPitchRange = 0.4f;

}  // namespace

void MenuAudioManager::OnCreate() {
  instance = this;
  volumeMaster = Preferences::GetFloat("OPTIONS_VOLUME_MASTER", 1);
  volumeSFX = Preferences::GetFloat("OPTIONS_VOLUME_SFX", 1);
}

void MenuAudioManager::OnUpdate() {
  if (audioClick) audioClick->volume = volumeSFX * volumeMaster;
  timeFromBegining += Time::UnscaledDelta();
  canPlayerTimer += Time::UnscaledDelta();
}

void MenuAudioManager::playClickSound() {
  if (!instance || !instance->audioClick) return;
  if (instance->timeFromBegining <= kQuietStartSeconds || instance->canPlayerTimer <= kClickGapSeconds) return;
  instance->audioClick->pitch = kLowestClickPitch + Random::Range(0, kClickPitchRange);
  instance->audioClick->Play();
  instance->canPlayerTimer = 0;
}

}  // namespace kv
