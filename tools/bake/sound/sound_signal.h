#pragma once

#include <span>
#include <vector>

#include "bake/sound/recipe.h"
#include "engine/audio/audio_clip.h"

namespace kv::bake {

/// One channel of sound, full scale at 1.
using Signal = std::vector<float>;

inline constexpr double kTurn = 6.283185307179586;

/// The time that a signal covers.
struct Timeline {
  int rate = 44100;  ///< samples a second
  int count = 0;     ///< samples
  /// The end leads into the start.
  bool loop = false;
  Curve speed{{0, 1}};

  float TimeOf(int sample) const { return static_cast<float>(sample) / static_cast<float>(rate); }
  int SamplesIn(double seconds) const { return static_cast<int>(seconds * rate); }

  /// Cycles gone by at each sample, and at the end, of `frequency` times the speed. In a loop they end on a whole one.
  std::vector<double> Cycles(const Curve& frequency, std::span<const float> bend = {}) const;

  /// Adds an event, round the end of a loop and cut off at that of any other clip.
  void Add(Signal& signal, int sample, float value) const {
    if (sample < count || loop) signal[sample < count ? sample : sample % count] += value;
  }

  /// Replaces each sample by `process(sample, index)`. For a loop the process first hears `memory` seconds of what
  /// comes before the start, so that it ends in the state in which it began.
  template <class Process>
  void Run(Signal& signal, float memory, Process process) const {
    for (int ahead = loop ? SamplesIn(memory) : 0; ahead > 0; --ahead) {
      const int index = (count - ahead % count) % count;
      process(signal[index], index);
    }
    for (int index = 0; index < count; ++index) signal[index] = process(signal[index], index);
  }
};

float FromDecibels(float decibels);
float PeakLevel(std::span<const float> signal);
float MeanLevel(std::span<const float> signal);
void Amplify(Signal& signal, float factor);
/// Rounds off the peaks; see `SoundRecipe::drive`.
void Drive(Signal& signal, float amount);

/// Brings the channels to `loudness` (see `SoundRecipe`) and, unless they loop, their ends to silence.
AudioClip Master(std::vector<Signal> channels, const Timeline& timeline, float loudness);

}  // namespace kv::bake
