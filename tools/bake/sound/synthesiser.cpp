/*
 * Builds a clip from its recipe. Synthesise sets up the timeline, has MakeChannel mix each channel
 * from its layers, and masters the channels together. MakeLayer filters a raw wave, brings it to
 * its level and only then shapes it over time, so the level holds for the wave before its
 * envelope. A channel's layers share one generator, so their order is part of the sound.
 */
#include "bake/sound/synthesiser.h"

#include <cmath>

#include "bake/sound/filters.h"
#include "bake/sound/waves.h"

namespace kv::bake {
namespace {

/// No loudspeaker gives what lies below, and it would only use up the headroom.
const SoundFilter kRumbleFilter{.type = SoundFilter::Type::HighPass, .frequency = {{0, 28}}};

void ApplyBeat(Signal& signal, const SoundBeat& beat, const Timeline& timeline) {
  const std::vector<double> cycles = timeline.Cycles({{0, beat.frequency}});
  for (int index = 0; index < timeline.count; ++index) {
    // Runs from 1 at whole cycles to 0 halfway. At a quarter cycle it is 0.5, or 0.06 with a
    // sharpness of 4.
    const double throb = std::pow(0.5 + 0.5 * std::cos(kTurn * cycles[index]), beat.sharpness);
    signal[index] *= Lerp(1, static_cast<float>(throb), beat.depth);
  }
}

Signal MakeLayer(const SoundLayer& layer, const SoundRecipe& recipe, const Timeline& timeline, Generator& random) {
  Signal signal = MakeWave(layer, timeline, random);
  ApplyFilters(signal, layer.filters, timeline);
  ApplyFilters(signal, {kRumbleFilter}, timeline);
  for (const SoundBeat& beat : layer.beats) ApplyBeat(signal, beat, timeline);

  const bool isSparse = layer.wave == SoundLayer::Wave::Notes || layer.wave == SoundLayer::Wave::Grains;
  // Sparse waves go by their peak, as the silence between events would pull their mean down. The
  // floor avoids dividing by zero for a silent wave.
  Amplify(signal, FromDecibels(layer.level) / std::max(isSparse ? PeakLevel(signal) : MeanLevel(signal), 1e-9f));

  const Signal flutter = MakeWander(layer.flutter, timeline, random);
  for (int index = 0; index < timeline.count; ++index) {
    const float time = timeline.TimeOf(index);
    signal[index] *= layer.envelope.Evaluate(time) * FromDecibels(flutter[index]) *
                     std::pow(recipe.speed.Evaluate(time), layer.speedPower) *
                     (layer.burns ? recipe.fire.Evaluate(time) : 1);
  }
  return signal;
}

Signal MakeChannel(const SoundRecipe& recipe, const Timeline& timeline, int channel) {
  // The seed comes from name and channel, so a renamed sound comes out differently, and left
  // differs from right.
  Generator random(StableHash(recipe.name, channel));
  Signal mix(timeline.count);
  for (const SoundLayer& layer : recipe.layers) {
    const Signal signal = MakeLayer(layer, recipe, timeline, random);
    for (int index = 0; index < timeline.count; ++index) mix[index] += signal[index];
  }
  Drive(mix, recipe.drive);
  ApplyFilters(mix, recipe.filters, timeline);
  ApplyFilters(mix, {kRumbleFilter}, timeline);
  for (int index = 0; index < timeline.count; ++index) mix[index] *= recipe.envelope.Evaluate(timeline.TimeOf(index));
  // Comes after the envelope, so that the room's tail is not faded with it.
  if (recipe.reverb) ApplyReverb(mix, *recipe.reverb, timeline, channel);
  return mix;
}

}  // namespace

AudioClip Synthesise(const SoundRecipe& recipe) {
  Timeline timeline{.loop = recipe.loop, .speed = recipe.speed};
  timeline.count = timeline.SamplesIn(recipe.seconds);
  const int channelCount = recipe.stereo ? 2 : 1;
  std::vector<Signal> channels;
  channels.reserve(channelCount);
  for (int channel = 0; channel < channelCount; ++channel) {
    channels.push_back(MakeChannel(recipe, timeline, channel));
  }
  return Master(std::move(channels), timeline, recipe.loudness);
}

}  // namespace kv::bake
