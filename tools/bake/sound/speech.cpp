/*
 * Speaks a text with Flite and makes it sound like an intercom or a radio. Speak takes the raw
 * voice from Say, trims and drives it, adds hiss for the radio, then filters, levels and masters
 * it. Say sets the timeline's rate, on which the later lengths in samples depend, and the count is
 * set only when nothing more changes the length.
 */
#include "bake/sound/speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "bake/sound/filters.h"
#include "engine/core/random.h"

extern "C" cst_voice* register_cmu_us_rms(const char* folder);
extern "C" cst_voice* register_cmu_us_slt(const char* folder);

namespace kv::bake {
namespace {

using enum SoundFilter::Type;

constexpr float kLoudness = -13;
/// Evens out the syllables, so that speech carries over an engine.
constexpr float kLevelling = 1.6f;
constexpr float kSquelchSeconds = 0.11f;

/// What a voice is heard through.
struct Channel {
  std::vector<SoundFilter> filters;
  float drive;
  float hiss;
};

// With a hiss of 0 there is no squelch either. Filters are given as type, frequency, q and gain.
const Channel kIntercom{{{HighPass, {{0, 130}}}, {Peak, {{0, 2800}}, 0.8f, 5}, {LowPass, {{0, 6500}}}}, 1.4f, 0};
const Channel kRadio{
    {{HighPass, {{0, 380}}}, {HighPass, {{0, 300}}}, {Peak, {{0, 1900}}, 0.9f, 6}, {LowPass, {{0, 3400}}}},
    2.6f,
    0.012f};

/// Also sets the timeline's rate.
Signal Say(const std::string& text, Voice voice, Timeline& timeline) {
  // The voices draw their breath noise from the C library's one generator.
  static std::mutex speaking;
  const std::scoped_lock lock(speaking);
  [[maybe_unused]] static const int started = flite_init();
  static cst_voice* const instructor = register_cmu_us_rms(nullptr);
  static cst_voice* const tower = register_cmu_us_slt(nullptr);
  // Seeded again under the lock for each text, so that earlier calls do not change the breath
  // noise.
  std::srand(1);
  const std::unique_ptr<cst_wave, decltype(&delete_wave)> wave(
      flite_text_to_wave(text.c_str(), voice == Voice::Tower ? tower : instructor), delete_wave);
  if (!wave) return {};
  timeline.rate = wave->sample_rate;
  // Copied before the wave is freed, and still on the 16-bit scale instead of full scale at 1.
  return Signal(wave->samples, wave->samples + wave->num_samples);
}

// Cuts what stays below 2% of the peak at both ends, but leaves up to `margin` samples there.
void TrimSilence(Signal& signal, int margin) {
  const auto isSpeech = [threshold = PeakLevel(signal) * 0.02f](float sample) { return std::abs(sample) > threshold; };
  const auto end = std::find_if(signal.rbegin(), signal.rend(), isSpeech).base() - signal.begin();
  signal.resize(std::min(end + margin, std::ssize(signal)));
  const auto start = std::ranges::find_if(signal, isSpeech) - signal.begin();
  signal.erase(signal.begin(), signal.begin() + std::max<std::ptrdiff_t>(start - margin, 0));
}

/// The hiss under a transmission, and the burst of it when the transmitter is let go.
void AddHiss(Signal& signal, float level, int squelchSamples) {
  constexpr float kSquelchLevel = 0.22f;
  Generator random;
  for (float& sample : signal) sample += level * random.Range(-1, 1);
  for (int index = 0; index < squelchSamples; ++index) signal.push_back(kSquelchLevel * random.Range(-1, 1));
}

}  // namespace

AudioClip Speak(const std::string& text, Voice voice, Utterance utterance) {
  constexpr float kQuietestSpeech = 500;
  const bool isMessage = utterance == Utterance::Message;
  const Channel& channel = voice == Voice::Tower ? kRadio : kIntercom;
  Timeline timeline;
  Signal signal = Say(text, voice, timeline);
  // Tested before Drive, which would lift even a faint murmur to full level. A failed Say gives an
  // empty signal, whose peak of 0 ends here too.
  if (PeakLevel(signal) < kQuietestSpeech) throw ContentError("nothing to say in \"" + text + "\"");

  TrimSilence(signal, timeline.SamplesIn(isMessage ? 0.08 : 0.02));
  Drive(signal, channel.drive);
  // Follows Drive, as the hiss levels are meant for a signal that peaks near 1.
  if (channel.hiss > 0) AddHiss(signal, channel.hiss, isMessage ? timeline.SamplesIn(kSquelchSeconds) : 0);
  timeline.count = static_cast<int>(signal.size());
  ApplyFilters(signal, channel.filters, timeline);
  Drive(signal, kLevelling);
  return Master({std::move(signal)}, timeline, kLoudness);
}

}  // namespace kv::bake
