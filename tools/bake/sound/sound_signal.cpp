/*
 * Measures, shapes and finishes signals, and counts the cycles that pitched waves follow. Levels
 * are plain ratios, which FromDecibels gives from decibels. Master comes last: it takes the peak
 * and the loudest stretch of each channel, settles one gain for them all and writes 16-bit
 * samples.
 */
#include "bake/sound/sound_signal.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kv::bake {
namespace {

constexpr float kHighestPeak = 0.9f;
constexpr float kLoudnessSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.001f;
constexpr float kFadeOutSeconds = 0.015f;

float LoudestStretch(std::span<const float> signal, std::size_t length) {
  length = std::min(length, signal.size());
  float loudest = 0;
  // Stretches overlap by about three quarters; the added 1 keeps the step above zero for very
  // short signals.
  for (std::size_t start = 0; start + length <= signal.size(); start += length / 4 + 1) {
    loudest = std::max(loudest, MeanLevel(signal.subspan(start, length)));
  }
  return loudest;
}

}  // namespace

std::vector<double> Timeline::Cycles(const Curve& frequency, std::span<const float> bend) const {
  // Summing sample by sample keeps the phase unbroken while frequency and speed change. In a loop
  // the whole row is then stretched: 440.3 cycles become 440, and 0.3 become 1.
  std::vector<double> cycles(count + 1);
  for (int index = 0; index < count; ++index) {
    const double hertz = frequency.Evaluate(TimeOf(index)) * speed.Evaluate(TimeOf(index));
    cycles[index + 1] = cycles[index] + hertz * (bend.empty() ? 1 : 1 + bend[index]) / rate;
  }
  if (loop && cycles.back() > 0) {
    const double stretch = std::max(std::round(cycles.back()), 1.0) / cycles.back();
    for (double& value : cycles) value *= stretch;
  }
  return cycles;
}

float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }

float PeakLevel(std::span<const float> signal) {
  return std::accumulate(signal.begin(), signal.end(), 0.0f,
                         [](float peak, float sample) { return std::max(peak, std::abs(sample)); });
}

float MeanLevel(std::span<const float> signal) {
  const double energy = std::inner_product(signal.begin(), signal.end(), signal.begin(), 0.0);
  return signal.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(signal.size())));
}

void Amplify(Signal& signal, float factor) {
  for (float& sample : signal) sample *= factor;
}

void Drive(Signal& signal, float amount) {
  const float peak = PeakLevel(signal);
  if (amount <= 0 || peak == 0) return;
  // Dividing by the peak makes the effect independent of the incoming level. The new peak is
  // tanh(amount), so 1.4 gives 0.89.
  for (float& sample : signal) sample = std::tanh(sample * amount / peak);
}

AudioClip Master(std::vector<Signal> channels, const Timeline& timeline, float loudness) {
  float gain = kInfinity;
  for (const Signal& channel : channels) {
    // The smallest gain holds for all channels, which keeps their balance. A silent channel gives
    // infinity and has no say; if all are silent, the gain stays infinite and the check below
    // throws.
    gain = std::min({gain, kHighestPeak / PeakLevel(channel),
                     FromDecibels(loudness) / LoudestStretch(channel, timeline.SamplesIn(kLoudnessSeconds))});
  }
  if (!std::isfinite(gain)) throw ContentError("the sound is silent");

  AudioClip clip{timeline.rate, static_cast<int>(channels.size()), {}};
  for (int index = 0; index < timeline.count; ++index) {
    const float fade = timeline.loop ? 1
                                     : SmoothStep(timeline.TimeOf(index) / kFadeInSeconds) *
                                           SmoothStep(timeline.TimeOf(timeline.count - 1 - index) / kFadeOutSeconds);
    for (const Signal& channel : channels) {
      // Channels are interleaved. The peak limit of 0.9 keeps values near 29490 at most, inside 16
      // bits.
      clip.samples.push_back(static_cast<std::int16_t>(std::lround(channel[index] * gain * fade * INT16_MAX)));
    }
  }
  return clip;
}

}  // namespace kv::bake
