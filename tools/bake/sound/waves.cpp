/*
 * Makes the raw waves of layers and the slow random lines that bend them. MakeWave picks the maker
 * by the layer's wave: noise and tones are worked out sample by sample, while pulses and grains
 * scatter short events that Timeline::Add wraps or cuts at the clip's end. Levels are left as they
 * fall, since the caller scales the result. All draws come from the one generator passed in, so
 * adding or removing a draw changes what follows.
 */
#include "bake/sound/waves.h"

#include <algorithm>
#include <cmath>

#include "bake/sound/notes.h"

namespace kv::bake {
namespace {

/// An event is followed for this many times its decay.
constexpr float kDecays = 9;

Signal MakeWhite(const Timeline& timeline, Generator& random) {
  Signal signal(timeline.count);
  for (float& sample : signal) sample = random.Range(-1, 1) + random.Range(-1, 1);
  return signal;
}

/// White noise through one-pole low passes at these corners, each weighted so that together they fall 3 dB an octave.
Signal MakeColored(const std::vector<double>& corners, const Timeline& timeline, Generator& random) {
  const Signal white = MakeWhite(timeline, random);
  Signal sum(timeline.count);
  for (const double corner : corners) {
    const auto follow = static_cast<float>(1 - std::exp(-kTurn * corner / timeline.rate));
    // Four times the corner halves the weight: 25 Hz gives 0.2 and 100 Hz gives 0.1.
    const auto weight = static_cast<float>(1 / std::sqrt(corner));
    Signal band = white;
    float state = 0;
    // `state` lives outside the process, so what a loop's last second leaves in it is there at the
    // first sample and the seam stays smooth.
    timeline.Run(band, 1, [&](float sample, int) { return state += follow * (sample - state); });
    for (int index = 0; index < timeline.count; ++index) sum[index] += weight * band[index];
  }
  return sum;
}

Signal MakeTone(const SoundLayer& layer, const Timeline& timeline, Generator& random) {
  const std::vector<double> cycles = timeline.Cycles(layer.frequency, MakeWander(layer.wobble, timeline, random));
  Signal signal(timeline.count);
  double multiple = 0;
  for (const float strength : layer.harmonics) {
    ++multiple;
    // Drawn even for a silent harmonic, so that changing one strength leaves the other phases
    // alone.
    const double phase = random.Value();
    for (int index = 0; index < timeline.count && strength != 0; ++index) {
      // Tested at each sample, as the speed may carry a harmonic past the limit and back. At a
      // rate of 44100 the limit is 19845 Hz.
      const bool wouldAlias = (cycles[index + 1] - cycles[index]) * multiple > 0.45;
      if (!wouldAlias)
        signal[index] += strength * static_cast<float>(std::sin(kTurn * (cycles[index] * multiple + phase)));
    }
  }
  return signal;
}

/// A puff of pressure that swells quickly and dies away; `noise` is how much of it is turbulence.
void AddPulse(Signal& signal, int start, float strength, const SoundLayer& layer, const Timeline& timeline,
              Generator& random) {
  for (int offset = 0; offset < timeline.SamplesIn(layer.decay * kDecays); ++offset) {
    const float age = timeline.TimeOf(offset) / layer.decay;
    // Starts at 0, peaks at about 0.58 after 0.36 decays and then fades.
    const float pressure = std::exp(-age) - std::exp(-6 * age);
    timeline.Add(signal, start + offset, strength * pressure * Lerp(1, random.Range(-2, 2), layer.noise));
  }
}

Signal MakePulses(const SoundLayer& layer, const Timeline& timeline, Generator& random) {
  const std::vector<double> cycles = timeline.Cycles(layer.frequency);
  const auto perCycle = static_cast<double>(layer.pattern.size());
  const auto total = static_cast<int>(std::lround(cycles.back() * perCycle));
  Signal signal(timeline.count);
  for (int pulse = 0; pulse < total; ++pulse) {
    // Jitter only delays, by at most 0.3 of a gap for a jitter of 1, so pulses keep their order.
    // With four blows a cycle, pulse 5 is then due between 1.25 and 1.325 cycles.
    const double due = (pulse + layer.jitter * random.Range(0, 0.3f)) / perCycle;
    // Looking the moment up in the cycles makes pulses crowd together as the speed rises.
    const auto start = static_cast<int>(std::ranges::lower_bound(cycles, due) - cycles.begin());
    const float strength = layer.pattern[pulse % layer.pattern.size()] * (1 + layer.jitter * random.Range(-1, 1));
    AddPulse(signal, start, strength, layer, timeline, random);
  }
  return signal;
}

void AddGrain(Signal& signal, int start, const SoundLayer& layer, const Timeline& timeline, Generator& random) {
  // Many faint ones and a few loud ones, as with drops and debris.
  const float strength = std::pow(random.Range(0.25f, 1), 3.0f);
  // Spread evenly by octaves: a range of 200 to 800 with a draw of 0.5 gives 400 Hz.
  const float hertz = layer.range.x * std::pow(layer.range.y / layer.range.x, random.Value());
  const float decay = layer.decay * random.Range(0.5f, 1.5f);
  for (int offset = 0; offset < timeline.SamplesIn(decay * kDecays); ++offset) {
    const float time = timeline.TimeOf(offset);
    const float age = time / decay;
    // The pitch is the slope of this phase, so the division by 2 makes the pitch itself change by
    // `glide` per decay.
    const auto ping = static_cast<float>(std::sin(kTurn * hertz * time * (1 + layer.glide * age / 2)));
    timeline.Add(signal, start + offset, strength * std::exp(-age) * Lerp(ping, random.Range(-1, 1), layer.noise));
  }
}

Signal MakeGrains(const SoundLayer& layer, const Timeline& timeline, Generator& random) {
  Signal signal(timeline.count);
  for (int index = 0; index < timeline.count; ++index) {
    // A chance for each sample: 441 grains a second at a rate of 44100 is 1 in 100.
    if (random.Value() * static_cast<float>(timeline.rate) < layer.frequency.Evaluate(timeline.TimeOf(index))) {
      AddGrain(signal, index, layer, timeline, random);
    }
  }
  return signal;
}

}  // namespace

Signal MakeWave(const SoundLayer& layer, const Timeline& timeline, Generator& random) {
  using enum SoundLayer::Wave;
  switch (layer.wave) {
    case Pink: return MakeColored({25, 100, 400, 1600, 6400, 16000}, timeline, random);
    case Brown: return MakeColored({30}, timeline, random);
    case Tone: return MakeTone(layer, timeline, random);
    case Pulses: return MakePulses(layer, timeline, random);
    case Grains: return MakeGrains(layer, timeline, random);
    case Notes: return PlayNotes(layer, timeline, random);
    default: return MakeWhite(timeline, random);
  }
}

Signal MakeWander(const SoundWander& wander, const Timeline& timeline, Generator& random) {
  Signal line(timeline.count);
  if (wander.depth == 0) return line;
  // A second, quicker line keeps the first from sounding regular.
  for (const auto& [pace, share] : {std::pair{1.0f, 0.7f}, std::pair{2.7f, 0.3f}}) {
    // A whole number of keys spans the clip and the last leads into the first, so a loop has no
    // jump. At rate 3, a clip of 4 seconds gets 12 keys and then 32.
    Signal keys(std::max(static_cast<int>(pace * wander.rate * timeline.TimeOf(timeline.count)), 2));
    for (float& key : keys) key = random.Range(-1, 1) * wander.depth * share;
    for (int index = 0; index < timeline.count; ++index) {
      const double place = static_cast<double>(index) * static_cast<double>(keys.size()) / timeline.count;
      const auto key = static_cast<std::size_t>(place);
      line[index] +=
          SmoothStep(keys[key], keys[(key + 1) % keys.size()], static_cast<float>(place - std::floor(place)));
    }
  }
  return line;
}

}  // namespace kv::bake
