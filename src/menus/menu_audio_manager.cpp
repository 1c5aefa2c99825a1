/*
 * Plays the menu's chime and clicks and keeps the volumes of its sources in line with the options.
 * The volumes and the current manager are static, so other code can set a volume or ask for a
 * click without a reference. `OnCreate` loads the stored volumes before it applies them, and
 * `OnUpdate` applies them again each frame, which makes a changed static heard without a further
 * call. The timers run on unscaled time, so the game's time scale does not affect them.
 */
#include "menus/menu_audio_manager.h"

#include "aircraft/kv_aircraft.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kQuietStartSeconds = 3;
constexpr float kClickGapSeconds = 0.2f;
constexpr float kLowestClickPitch = 0.8f;
constexpr float kClickPitchRange = 0.4f;
constexpr float kFirstChimeSeconds = 8;
constexpr int kShortestChimeGapSeconds = 120;
constexpr int kLongestChimeGapSeconds = 179;
constexpr float kShowroomAircraftVolume = 0.18f;

}  // namespace

void MenuAudioManager::Describe(Fields& fields) { KV_FIELDS(audioMenuMusic, audioChime, audioClick); }

float MenuAudioManager::StoredVolume(std::string_view key) {
  const float volume = Preferences::GetFloat(key, 1);
  // Clamping alone would not reliably catch a stored NaN, so a value that is not finite falls back
  // to full volume, as a missing key does.
  return std::isfinite(volume) ? Clamp01(volume) : 1;
}

void MenuAudioManager::OnCreate() {
  instance = this;
  // Replaces the field's initial value, so the first chime comes 8 s after creation and later ones
  // after a random gap of about two to three minutes.
  nextTimeToPlay = kFirstChimeSeconds;
  volumeMaster = StoredVolume("OPTIONS_VOLUME_MASTER");
  volumeMusic = StoredVolume("OPTIONS_VOLUME_MUSIC");
  volumeSFX = StoredVolume("OPTIONS_VOLUME_SFX");
  ApplyVolumes();
  UpdateAircraftVolume(nullptr);
}

void MenuAudioManager::UpdateAircraftVolume(KVAircraft* newAircraft) {
  // A flight sets its aircraft's volumes itself.
  if (GameManager::instance) return;
  if (newAircraft) aircraft = newAircraft;
  // Searches the scene only while no aircraft is known, and it may still find none.
  if (!aircraft) aircraft = Scene::Find<KVAircraft>();
  // With effects at 0.5 and master at 0.8 the aircraft gets 0.5 * 0.8 * 0.18 = 0.072.
  const float volume = volumeSFX * volumeMaster * kShowroomAircraftVolume;
  if (aircraft) aircraft->SetVolumes(volume, volume);
}

void MenuAudioManager::ApplyVolumes() {
  if (audioClick) audioClick->volume = volumeSFX * volumeMaster;
  if (audioChime) audioChime->volume = volumeSFX * volumeMaster;
  if (audioMenuMusic) audioMenuMusic->volume = volumeMusic * volumeMaster;
  updateMusicVolume = false;
}

void MenuAudioManager::OnUpdate() {
  ApplyVolumes();
  time += Time::UnscaledDelta();
  if (audioChime && time >= nextTimeToPlay) {
    audioChime->Play();
    time = 0;
    nextTimeToPlay = static_cast<float>(Random::Integer(kShortestChimeGapSeconds, kLongestChimeGapSeconds + 1));
  }
  timeFromBegining += Time::UnscaledDelta();
  canPlayerTimer += Time::UnscaledDelta();
}

void MenuAudioManager::playClickSound() {
  if (!instance || !instance->audioClick) return;
  // Both timers start at zero with the manager, and a refused click does not restart the gap.
  if (instance->timeFromBegining <= kQuietStartSeconds || instance->canPlayerTimer <= kClickGapSeconds) return;
  // A random pitch from 0.8 to 1.2 keeps repeated clicks from sounding alike.
  instance->audioClick->pitch = kLowestClickPitch + Random::Range(0, kClickPitchRange);
  instance->audioClick->Play();
  instance->canPlayerTimer = 0;
}

void StaticAudioClick::OnCreate() {
  // Without a button on the same object nothing is subscribed, and the click is left to whoever
  // calls the `onClick` operation.
  if (auto* button = Get<Button>()) button->onClick.Subscribe(this, &StaticAudioClick::onClick);
}

}  // namespace kv
