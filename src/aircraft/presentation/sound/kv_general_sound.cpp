/*
 * Starts an airframe sound, if wanted part-way into a clip, and then writes a volume and pitch
 * found from the airspeed to its source. `StartCustom` comes first: it fills in the aircraft whose
 * instruments give the speed and notes whether there are curves.
 */
#include "aircraft/presentation/sound/kv_general_sound.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"

namespace kv {
namespace {

/// How much of a clip is left to play at least when it is started part-way, in seconds.
constexpr float kShortestRest = 0.1f;

}  // namespace

void KVGeneralSound::StartCustom() {
  hasCurve = !volumeCurve.IsEmpty();
  if (!aircraft && audioSource) aircraft = audioSource->Owner()->GetInParent<KVAircraft>();
}

void KVGeneralSound::UpdateCustom(float /*deltaTime*/, float volume) {
  if (MuteUnlessHeard()) FollowAirspeed(aircraft->instrumentsManager->GetAirspeedKnots(), volume);
}

void KVGeneralSound::PlaySounds(float volume, float time) {
  if (!audioSource || IsPlaying()) return;
  audioSource->volume = volume;
  PlayRandomClip();
  // With no clips nothing has started, and there is no drawn clip to measure below.
  if (time == 0 || !IsPlaying()) return;
  // In a clip of 5 s, a time of 7 becomes 4.9. A clip shorter than the rest starts at 0.
  audioSource->Seek(std::max(0.0f, std::min(time, audioSource->clip->Length() - kShortestRest)));
}

void KVGeneralSound::FollowAirspeed(float knots, float volume) {
  float level = maximumVolume;
  float pitch = maximumRate;
  if (hasCurve) {
    level = volumeCurve.Evaluate(knots);
    pitch = pitchCurve.Evaluate(knots);
  } else if (knots <= minimumSpeed) {
    // Fades in from standstill: with a minimum of 0.5 at 40 knots, 20 knots gives 0.25.
    const float share = Clamp01(knots / minimumSpeed);
    level = share * minimumVolume;
    pitch = share * minimumRate;
  } else if (knots < maximumSpeed) {
    const float share = InverseLerp(minimumSpeed, maximumSpeed, knots);
    level = Lerp(minimumVolume, maximumVolume, share);
    pitch = Lerp(minimumRate, maximumRate, share);
  }
  // At a standstill with a minimum speed of 0, the share above is 0 / 0. A result that isn't
  // finite becomes silence at normal pitch.
  audioSource->volume = std::isfinite(level) ? level * volume : 0;
  audioSource->pitch = std::isfinite(pitch) ? pitch : 1;
}

void KVGeneralSound::Describe(Fields& fields) {
  KVSound::Describe(fields);
  KV_FIELDS(minimumVolume, maximumVolume, minimumRate, maximumRate, minimumSpeed, maximumSpeed, aircraft,
            groundSoundFlags);
}

}  // namespace kv
